/*
 * Converts a pointer position into a stick value and draws the base and knob from that value.
 * Presses and drags take the same path through SetFromPointer, and DrawUI maps the value back to
 * screen pixels.
 */
#include "platform/Joystick.h"

#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/Renderer.h"

#include <algorithm>
#include <cmath>

namespace {
// Any "mode" text in the data gives Fixed.
const auto reg =
    ComponentType<Joystick>("Joystick")
        .Field("deadZone", &Joystick::deadZone)
        .Field("baseSprite", &Joystick::baseSprite)
        .Field("knobSprite", &Joystick::knobSprite)
        .Setter<std::string>("mode", [](Joystick& j, const std::string&) { j.mode = Joystick::Mode::Fixed; });
}

// For a base at (100, 100) sized 200 by 200, a pointer at (250, 150) gives (0.5, 0.5): right and
// up. Without a rectangle or a radius the old value stays.
void Joystick::SetFromPointer(Vec2 screen) {
    const RectTransform* rt = gameObject().GetComponent<RectTransform>();
    if (!rt) return;
    const ScreenRect r = rt->ScreenRectangle();
    const float radius = 0.5f * std::min(r.w, r.h);
    if (radius <= 0) return;
    // Screen y grows downwards; the stick's up is positive.
    Vec2 v{(screen.x - (r.x + r.w / 2)) / radius, ((r.y + r.h / 2) - screen.y) / radius};
    const float len = v.Length();
    // Beyond the rim the direction is kept and the length becomes 1, so a finger may slide off the
    // base.
    if (len > 1) v = v * (1.0f / len);
    value = len < deadZone ? Vec2{} : v;
}

void Joystick::OnPointerDown(const PointerEventData& e) {
    SetFromPointer(e.position);
}

void Joystick::OnDrag(const PointerEventData& e) {
    SetFromPointer(e.position);
}

void Joystick::DrawUI(Renderer& renderer, const ScreenRect& rect, float scale) {
    const float side = std::min(rect.w, rect.h);
    const Vec2 centre{rect.x + rect.w / 2, rect.y + rect.h / 2};
    const Color c = drawColor();
    SpriteDraw how;
    how.tint = c;
    how.destination = {centre.x - side / 2, centre.y - side / 2, side, side};
    if (const Sprite* base = renderer.sprites().Get(baseSprite))
        renderer.DrawSprite(*base, how);
    else
        renderer.FillCircle(centre, side / 2, {c.r, c.g, c.b, c.a * 0.3f});
    const float knob = side * 0.45f;
    // Flips y back to screen direction. At full tilt the knob's centre sits on the rim, so half of
    // the knob reaches past the base.
    const Vec2 k{centre.x + value.x * side / 2, centre.y - value.y * side / 2};
    how.destination = {k.x - knob / 2, k.y - knob / 2, knob, knob};
    if (const Sprite* top = renderer.sprites().Get(knobSprite))
        renderer.DrawSprite(*top, how);
    else
        renderer.FillCircle(k, knob / 2, c);
}
