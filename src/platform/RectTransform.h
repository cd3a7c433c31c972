#pragma once
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/ScreenRect.h"

class Canvas;

// A rectangle in the parent's rectangle, in canvas units with y up: anchors (fractions of the
// parent), a pivot (fraction of itself), the pivot's offset from the anchors, and the size
// beyond the anchors' span.
class RectTransform : public Component {
  public:
    struct Rect {
        float x = 0, y = 0, w = 0, h = 0; // bottom-left corner, canvas units
    };

    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};
    Vec2 sizeDelta{100, 100};

    Rect LayoutIn(const Rect& parent) const;
    // The rectangle in canvas units, through every parent up to the canvas.
    Rect CanvasRect() const;
    // The rectangle on screen in pixels (y down), or an empty one outside a canvas.
    ScreenRect ScreenRectangle() const;
    Canvas* canvas() const;
    // Sets offsets from the anchors' corners (left/bottom and right/top).
    void SetOffsets(Vec2 offsetMin, Vec2 offsetMax);
};
