/*
 * Converts between world units, y up, and screen pixels, y down from the top. Both conversions use
 * the same eye, the render position plus the shake, so they undo each other for the same camera
 * state and screen size.
 */
#include "platform/Camera2D.h"

#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/SceneManager.h"

namespace {
const auto reg = ComponentType<Camera2D>("Camera2D")
                     .Field("visibleHeight", &Camera2D::visibleHeight)
                     .Field("backgroundColor", &Camera2D::backgroundColor);
}

Camera2D* Camera2D::main() {
    return SceneManager::Instance().FindComponent<Camera2D>();
}

Vec2 Camera2D::WorldToScreen(Vec2 world, int screenWidth, int screenHeight) const {
    // With visibleHeight 10 and a 1280x720 screen this is 72 pixels a unit; with the eye at (0,
    // 0), world (1, 2) lands at (712, 216).
    const float ppu = PixelsPerUnit(screenHeight);
    const Vec2 eye = transform().RenderPosition() + shakeOffset;
    return {(world.x - eye.x) * ppu + static_cast<float>(screenWidth) / 2,
            static_cast<float>(screenHeight) / 2 - (world.y - eye.y) * ppu};
}

Vec2 Camera2D::ScreenToWorld(Vec2 screen, int screenWidth, int screenHeight) const {
    const float ppu = PixelsPerUnit(screenHeight);
    const Vec2 eye = transform().RenderPosition() + shakeOffset;
    return {(screen.x - static_cast<float>(screenWidth) / 2) / ppu + eye.x,
            (static_cast<float>(screenHeight) / 2 - screen.y) / ppu + eye.y};
}
