#pragma once
#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/Math.h"

// The orthographic camera: it looks at its object's position and shows `visibleHeight` world units
// from the bottom of the screen to the top.
class Camera2D : public Component {
  public:
    float visibleHeight = 10.0f;
    Color backgroundColor{0.02f, 0.05f, 0.07f, 1.0f};

    // The active camera of the active scene (the first one found), or null.
    static Camera2D* main();

    float PixelsPerUnit(int screenHeight) const { return static_cast<float>(screenHeight) / visibleHeight; }
    Vec2 WorldToScreen(Vec2 world, int screenWidth, int screenHeight) const;
    Vec2 ScreenToWorld(Vec2 screen, int screenWidth, int screenHeight) const;
    // Added to the camera's position while drawing; shakes use it.
    Vec2 shakeOffset{};
};
