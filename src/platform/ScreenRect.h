#pragma once
#include "platform/Math.h"

// A rectangle in screen pixels, y down. Layouts and hit tests use it without the renderer.
struct ScreenRect {
    float x = 0, y = 0, w = 0, h = 0;
    bool Contains(Vec2 p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
};
