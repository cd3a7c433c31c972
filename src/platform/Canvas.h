#pragma once
#include "platform/Component.h"
#include "platform/Math.h"

// A UI layer drawn over the world. Its children lay out in reference units, scaled to the screen by
// matching the reference width (0), height (1) or a blend of the two.
class Canvas : public Component {
  public:
    int sortingOrder = 0;
    Vec2 referenceResolution{1920, 1080};
    float matchWidthOrHeight = 0.5f;

    float ScaleFactor(int screenWidth, int screenHeight) const;
};
