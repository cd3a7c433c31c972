/*
 * Draws a square check box and flips it on a click. A click goes through SetIsOn, which tells the
 * listeners, while a registered "isOn" value is set silently.
 */
#include "platform/Toggle.h"

#include "platform/ComponentRegistry.h"
#include "platform/Renderer.h"

#include <algorithm>

namespace {
const auto reg = ComponentType<Toggle>("Toggle")
                     .Field("interactable", &Toggle::interactable)
                     .Field("color", &Toggle::color)
                     .Field("checkColor", &Toggle::checkColor)
                     .Setter<bool>("isOn", [](Toggle& t, const bool& v) { t.SetIsOnWithoutNotify(v); });
}

void Toggle::SetIsOn(bool value) {
    if (value == on) return;
    on = value;
    // The copy lets a listener add or remove listeners without breaking this loop; such a change
    // counts from the next switch.
    const auto listeners = onValueChanged;
    for (const auto& l : listeners)
        if (l) l(on);
}

void Toggle::OnPointerClick(const PointerEventData&) {
    if (interactable && IsActiveAndEnabled()) SetIsOn(!on);
}

void Toggle::DrawUI(Renderer& renderer, const ScreenRect& rect, float scale) {
    const float side = std::min(rect.w, rect.h);
    const ScreenRect box{rect.x, rect.y + (rect.h - side) / 2, side, side};
    renderer.FillRect(box, drawColor());
    if (!on) return;
    // A check mark as two strokes.
    const float t = std::max(2.0f, side * 0.12f);
    const Vec2 a{box.x + side * 0.2f, box.y + side * 0.52f}, b{box.x + side * 0.42f, box.y + side * 0.75f},
        c{box.x + side * 0.82f, box.y + side * 0.28f};
    for (const auto& [p, q] : {std::pair{a, b}, std::pair{b, c}}) {
        const Vec2 d = q - p;
        const float len = std::max(d.Length(), 1e-3f);
        // Half the stroke width at right angles to the line, so adding and subtracting it gives
        // the four corners of a stroke t wide.
        const Vec2 n{-d.y / len * t / 2, d.x / len * t / 2};
        renderer.FillPolygon({p + n, q + n, q - n, p - n}, checkColor);
    }
}
