#pragma once
#include "platform/Component.h"

class Camera2D;
class Renderer;

// Base of everything drawn in the world; the render pass draws them by sorting order (lowest first).
class WorldDrawable : public Component {
  public:
    WorldDrawable() { SetDrawKind(DrawKind::World); }
    int sortingOrder = 0;
    virtual void Draw(Renderer& renderer, const Camera2D& camera) = 0;
};
