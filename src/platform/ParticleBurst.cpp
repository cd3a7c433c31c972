/*
 * Keeps a list of sparks that Emit fills, OnFrame moves and ages, and Draw turns into sprites or
 * squares. Spark positions are stored in the world, or relative to the object when `local` is set;
 * Draw and SparkPositions add the object's current position in the second case. Emit adds to the
 * sparks still alive, so bursts can overlap.
 */
#include "platform/ParticleBurst.h"

#include "platform/Camera2D.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Random.h"
#include "platform/Renderer.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"

#include <algorithm>
#include <cmath>

namespace {
const auto reg = ComponentType<ParticleBurst>("ParticleBurst")
                     .Field("count", &ParticleBurst::count)
                     .Field("speedMin", &ParticleBurst::speedMin)
                     .Field("speedMax", &ParticleBurst::speedMax)
                     .Field("lifetime", &ParticleBurst::lifetime)
                     .Field("startSize", &ParticleBurst::startSize)
                     .Field("endSize", &ParticleBurst::endSize)
                     .Field("startColor", &ParticleBurst::startColor)
                     .Field("endColor", &ParticleBurst::endColor)
                     .Field("gravity", &ParticleBurst::gravity)
                     .Field("sprite", &ParticleBurst::sprite)
                     .Field("playOnStart", &ParticleBurst::playOnStart)
                     .Field("playOnEnable", &ParticleBurst::playOnEnable)
                     .Field("local", &ParticleBurst::local)
                     .Field("destroyWhenDone", &ParticleBurst::destroyWhenDone)
                     .Field("sortingOrder", &ParticleBurst::sortingOrder);

} // namespace

void ParticleBurst::OnStart() {
    if (playOnStart) Emit(count);
}

void ParticleBurst::OnEnabled() {
    if (playOnEnable) Emit(count);
}

void ParticleBurst::OnDisabled() {
    // Sparks of an earlier showing do not hang frozen in the air until the next one.
    if (playOnEnable) particles.clear();
}

void ParticleBurst::Emit(int n) {
    // Local sparks start at zero because the object's position is added when they are read; adding
    // it here too would count it twice.
    const Vec2 origin = local ? Vec2{} : transform().position().xy();
    for (int i = 0; i < n; ++i) {
        const float angle = Random::Range(0.0f, 6.2831853f);
        // The upper end is raised to speedMin if it lies below, so the range is never reversed.
        const float speed = Random::Range(speedMin, std::max(speedMin, speedMax));
        particles.push_back({origin, {std::cos(angle) * speed, std::sin(angle) * speed}, 0});
    }
    // Stays true once a burst has had at least one spark; a call with n of zero or less does not
    // set it.
    emitted = emitted || n > 0;
}

std::vector<Vec2> ParticleBurst::SparkPositions() const {
    const Vec2 offset = local ? transform().position().xy() : Vec2{};
    std::vector<Vec2> out;
    for (const Particle& p : particles)
        out.push_back(p.position + offset);
    return out;
}

void ParticleBurst::OnFrame() {
    const float dt = Time::deltaTime();
    for (Particle& p : particles) {
        p.age += dt;
        // Velocity changes before the position uses it, so gravity already acts on the first step.
        // A positive gravity pulls down, since y points up.
        p.velocity.y -= gravity * dt;
        p.position = p.position + p.velocity * dt;
    }
    // Runs after ageing, so a spark that reaches its lifetime in this frame is not drawn again.
    // With a lifetime of 0 sparks go at their first update.
    std::erase_if(particles, [this](const Particle& p) { return p.age >= lifetime; });
    // Without `emitted`, an object waiting for its first Emit would be destroyed at once, as its
    // list is empty then too.
    if (destroyWhenDone && emitted && particles.empty()) SceneManager::Instance().Destroy(gameObject());
}

void ParticleBurst::Draw(Renderer& renderer, const Camera2D& camera) {
    if (particles.empty()) return;
    const int sw = renderer.width(), sh = renderer.height();
    const float ppu = camera.PixelsPerUnit(sh);
    const Sprite* image = sprite.empty() ? nullptr : renderer.sprites().Get(sprite);
    const Vec2 offset = local ? transform().position().xy() : Vec2{};
    std::vector<ColoredVertex> vertices;
    std::vector<int> indices;
    for (const Particle& p : particles) {
        // The share of life used up, which drives both size and colour. At age 0.3 of 0.6 it is
        // 0.5, so a size going from 0.15 to 0 is 0.075 units. The test on lifetime avoids dividing
        // by zero.
        const float f = lifetime > 0 ? std::clamp(p.age / lifetime, 0.0f, 1.0f) : 1.0f;
        const float half = 0.5f * Lerp(startSize, endSize, f) * ppu;
        const Color c{Lerp(startColor.r, endColor.r, f), Lerp(startColor.g, endColor.g, f),
                      Lerp(startColor.b, endColor.b, f), Lerp(startColor.a, endColor.a, f)};
        const Vec2 s = camera.WorldToScreen(p.position + offset, sw, sh);
        if (image) {
            SpriteDraw how;
            how.destination = {s.x - half, s.y - half, half * 2, half * 2};
            how.tint = c;
            how.additive = true;
            renderer.DrawSprite(*image, how);
            continue;
        }
        // Index of this square's first corner in the shared list. The second square starts at 4
        // and uses triangles 4, 5, 6 and 4, 6, 7.
        const int k = static_cast<int>(vertices.size());
        vertices.insert(vertices.end(), {{{s.x - half, s.y - half}, c},
                                         {{s.x + half, s.y - half}, c},
                                         {{s.x + half, s.y + half}, c},
                                         {{s.x - half, s.y + half}, c}});
        indices.insert(indices.end(), {k, k + 1, k + 2, k, k + 2, k + 3});
    }
    // Squares are gathered and sent in one call, while sprites were already drawn one by one in
    // the loop.
    renderer.FillTriangles(vertices, indices);
}
