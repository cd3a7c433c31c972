#pragma once
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/RectTransform.h"

// A UI layer drawn over the world. Its children lay out in reference units, scaled to the screen by
// matching the reference width (0), height (1) or a blend of the two. A world canvas instead lays out
// around its object's position, `worldScale` world units to a canvas unit, and is drawn through the
// main camera among the world's drawables by its sorting order. A screen canvas that keeps to the safe
// area lays its children out inside it (Display::SafeArea), except backdrops stretched over the whole
// canvas, which still cover the whole screen.
class Canvas : public Component {
  public:
    enum class RenderMode { Screen, World };
    RenderMode renderMode = RenderMode::Screen;
    float worldScale = 0.01f;
    int sortingOrder = 0;
    Vec2 referenceResolution{1920, 1080};
    float matchWidthOrHeight = 0.5f;
    bool safeArea = false;

    float ScaleFactor(int screenWidth, int screenHeight) const;
    // The rectangle a child of this canvas lays out in, in canvas units (y up); `whole` is the canvas's.
    RectTransform::Rect ChildArea(const RectTransform* child, const RectTransform::Rect& whole,
                                  int screenWidth, int screenHeight) const;
    bool worldSpace() const { return renderMode == RenderMode::World; }
    void SetWorldSpace(float worldUnitsPerCanvasUnit) {
        renderMode = RenderMode::World;
        worldScale = worldUnitsPerCanvasUnit;
    }
};
