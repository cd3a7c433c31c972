/*
 * Draws a named sprite at its object's place in the world, looking the name up in the renderer's
 * sprites on each draw. The world size comes from an explicit size or from the sprite's pixels,
 * then is multiplied by the object's scale and the camera's pixels per unit. A positive
 * "_Intensity" turns the single draw into three, shifted by noise seeded from game time and the
 * object's address.
 */
#include "platform/SpriteRenderer.h"

#include "platform/Camera2D.h"
#include "platform/ComponentRegistry.h"
#include "platform/EngineLog.h"
#include "platform/GameObject.h"
#include "platform/Renderer.h"
#include "platform/Time.h"

#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>

namespace {
const auto reg = ComponentType<SpriteRenderer>("SpriteRenderer")
                     .Field("sprite", &SpriteRenderer::sprite)
                     .Field("color", &SpriteRenderer::color)
                     .Field("flipX", &SpriteRenderer::flipX)
                     .Field("size", &SpriteRenderer::size)
                     .Field("pixelsPerUnit", &SpriteRenderer::pixelsPerUnit)
                     .Field("sortingOrder", &SpriteRenderer::sortingOrder)
                     .Setter<nlohmann::json>("material", [](SpriteRenderer& s, const nlohmann::json& v) {
                         if (!v.is_object()) {
                             EngineLog::Error("SpriteRenderer material must map parameter names to numbers");
                             return;
                         }
                         // Numbers are merged into the material: entries of another type are
                         // skipped, and parameters not named keep their values.
                         for (const auto& [name, value] : v.items())
                             if (value.is_number()) s.material.SetFloat(name, value.get<float>());
                     });

// A value from -1 to 1 that changes a few times a second, the same on every run.
float Noise(uint32_t seed) {
    seed ^= seed >> 16;
    seed *= 0x7feb352dU;
    seed ^= seed >> 15;
    seed *= 0x846ca68bU;
    seed ^= seed >> 16;
    // The low 16 bits map 0 to -1 and 65535 to 1.
    return static_cast<float>(seed & 0xffff) / 32767.5f - 1.0f;
}
} // namespace

Vec2 SpriteRenderer::WorldSize(const Sprite* loaded) const {
    // Both sides must be positive; with only one set, the sprite's own size is used. 128 pixels at
    // 64 per unit give 2 units.
    if (size.x > 0 && size.y > 0) return size;
    if (!loaded || pixelsPerUnit <= 0) return {0, 0};
    return {loaded->nativeWidth / pixelsPerUnit, loaded->nativeHeight / pixelsPerUnit};
}

void SpriteRenderer::Draw(Renderer& renderer, const Camera2D& camera) {
    const Sprite* loaded = renderer.sprites().Get(sprite);
    if (!loaded || color.a <= 0) return;
    const Transform& t = transform();
    const Vec3 scale = t.lossyScale();
    const Vec2 world = WorldSize(loaded);
    const float ppu = camera.PixelsPerUnit(renderer.height());
    const float w = world.x * std::abs(scale.x) * ppu, h = world.y * std::abs(scale.y) * ppu;
    const Vec2 centre = camera.WorldToScreen(t.RenderPosition(), renderer.width(), renderer.height());

    SpriteDraw how;
    how.destination = {centre.x - w / 2, centre.y - h / 2, w, h};
    how.angle = -t.eulerAngles().z; // world angles turn counter-clockwise, screen angles clockwise
    // The drawn size uses the absolute scale, so mirroring by a negative x scale is done here;
    // together with flipX it cancels out.
    how.flipX = flipX != (scale.x < 0);
    how.tint = color;

    const float intensity = material.GetFloat("_Intensity");
    if (intensity <= 0) {
        renderer.DrawSprite(*loaded, how);
        return;
    }
    // 24 steps per second of game time, so the glitch freezes while the time scale is 0.
    const uint32_t tick = static_cast<uint32_t>(Time::time() * 24.0);
    const uint32_t salt = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(this) >> 4);
    const float jitter = Noise(tick * 2654435761U + salt) * intensity * 0.12f * w;
    // At intensity 1 and a width of 100 pixels, the split is 3 to 8 pixels and the jitter at most
    // 12 either way.
    const float split = (0.03f + 0.05f * std::abs(Noise(tick + salt * 31U))) * intensity * w;
    SpriteDraw ghost = how;
    ghost.additive = true;
    ghost.destination.x = how.destination.x + jitter - split;
    ghost.tint = {color.r, 0.15f, 0.25f, color.a * std::min(1.0f, intensity)};
    renderer.DrawSprite(*loaded, ghost);
    ghost.destination.x = how.destination.x + jitter + split;
    ghost.tint = {0.1f, color.g, color.b, color.a * std::min(1.0f, intensity)};
    renderer.DrawSprite(*loaded, ghost);
    // Moved only after both ghosts took their offsets from it, and drawn last so that it lies over
    // them.
    how.destination.x += jitter;
    renderer.DrawSprite(*loaded, how);
}
