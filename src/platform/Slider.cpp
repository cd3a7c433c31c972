/*
 * Holds a number between two limits, sets it from the pointer's x and draws it as track, fill and
 * round handle. Press and drag go through SetFromPointer to SetValue, which tells the listeners;
 * the registered "value" setter changes it silently.
 */
#include "platform/Slider.h"

#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/Renderer.h"

#include <algorithm>
#include <cmath>

namespace {
// The "value" setter clamps against the limits held at that moment, so a value outside the default
// 0 to 1 needs its limits set first.
const auto reg = ComponentType<Slider>("Slider")
                     .Field("minValue", &Slider::minValue)
                     .Field("maxValue", &Slider::maxValue)
                     .Field("wholeNumbers", &Slider::wholeNumbers)
                     .Field("interactable", &Slider::interactable)
                     .Field("color", &Slider::color)
                     .Field("fillColor", &Slider::fillColor)
                     .Field("handleColor", &Slider::handleColor)
                     .Setter<float>("value", [](Slider& s, const float& v) { s.SetValueWithoutNotify(v); });
}

float Slider::Clamp(float v) const {
    // The limits may be given in reverse, but std::clamp requires the lower one first.
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

void Slider::SetValueWithoutNotify(float v) {
    current = Clamp(v);
}

void Slider::SetValue(float v) {
    v = Clamp(v);
    if (v == current) return;
    current = v;
    // Looping over a copy lets a listener add or remove listeners during the call.
    const auto listeners = onValueChanged;
    for (const auto& l : listeners)
        if (l) l(current);
}

float Slider::normalizedValue() const {
    // Also right for reversed limits: from 10 to 0, a value of 7 gives 0.3. Equal limits would
    // divide by zero.
    return maxValue == minValue ? 0 : (current - minValue) / (maxValue - minValue);
}

void Slider::SetFromPointer(Vec2 screen) {
    if (!interactable) return;
    const RectTransform* rt = gameObject().GetComponent<RectTransform>();
    if (!rt) return;
    const ScreenRect r = rt->ScreenRectangle();
    if (r.w <= 0) return;
    // On a bar 200 wide starting at x 100, a pointer at 150 gives 0.25; with limits 0 and 10 that
    // is 2.5, or 3 for whole numbers.
    const float f = std::clamp((screen.x - r.x) / r.w, 0.0f, 1.0f);
    SetValue(minValue + (maxValue - minValue) * f);
}

void Slider::OnPointerDown(const PointerEventData& e) {
    SetFromPointer(e.position);
}

void Slider::OnDrag(const PointerEventData& e) {
    SetFromPointer(e.position);
}

void Slider::DrawUI(Renderer& renderer, const ScreenRect& rect, float scale) {
    const float trackH = std::max(2.0f, rect.h * 0.35f);
    const ScreenRect track{rect.x, rect.y + (rect.h - trackH) / 2, rect.w, trackH};
    renderer.FillRect(track, drawColor());
    // Clamped again because the public limits can change after the value was stored.
    const float f = std::clamp(normalizedValue(), 0.0f, 1.0f);
    renderer.FillRect({track.x, track.y, track.w * f, track.h}, fillColor);
    renderer.FillCircle({rect.x + rect.w * f, rect.y + rect.h / 2}, rect.h * 0.5f, handleColor);
}
