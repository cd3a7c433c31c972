#pragma once
#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/ScreenRect.h"

class Renderer;

// Base of everything drawn on a canvas; drawn in hierarchy order, children over parents.
class UIGraphic : public Component {
  public:
    UIGraphic() { SetDrawKind(DrawKind::UI); }
    Color color{1, 1, 1, 1};
    // Multiplies `color` while drawing; buttons and toggles tint through it and leave `color` alone.
    Color tint{1, 1, 1, 1};
    Color drawColor() const {
        return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a};
    }
    // Whether pointers stop here (true) or pass through to what lies below.
    bool raycastTarget = true;
    // rect: on screen in pixels; scale: screen pixels per canvas unit.
    virtual void DrawUI(Renderer& renderer, const ScreenRect& rect, float scale) = 0;
};
