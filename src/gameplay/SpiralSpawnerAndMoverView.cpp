/*
 * Spawns rings of objects and moves each one outwards on a spiral. Cycle runs from the start and
 * calls SpawnObjects once per period; SpawnObjects places the ring and starts one Spiral routine
 * per object. Spiral moves its object until it has covered spiralDistance, then books its removal.
 * The routines read the spawner's fields as they go, so a changed speed also affects rings already
 * in flight.
 */
#include "gameplay/SpiralSpawnerAndMoverView.h"

#include "gameplay/GameplayLinks.h"
#include "gameplay/HazardSpawn.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"

#include <algorithm>
#include <cmath>

namespace {
const auto reg = ComponentType<SpiralSpawnerAndMoverView>("SpiralSpawnerAndMoverView")
                     .Field("B", &SpiralSpawnerAndMoverView::B)
                     .Field("numberOfObjects", &SpiralSpawnerAndMoverView::numberOfObjects)
                     .Field("spawnRadius", &SpiralSpawnerAndMoverView::spawnRadius)
                     .Field("moveSpeed", &SpiralSpawnerAndMoverView::moveSpeed)
                     .Field("spiralDistance", &SpiralSpawnerAndMoverView::spiralDistance)
                     .Field("spawnDelay", &SpiralSpawnerAndMoverView::spawnDelay)
                     .Field("lifeTime", &SpiralSpawnerAndMoverView::lifeTime);

constexpr float MIN_DIRECTION_LENGTH = 1e-5f;
// The shortest ring cycle: a cycle of zero seconds would throw a ring every frame without end.
constexpr float MIN_CYCLE_SECONDS = 0.1f;
} // namespace

void SpiralSpawnerAndMoverView::OnStart() {
    StartRoutine(Cycle(this));
}

// Divides the full circle evenly: with 10 objects they stand 36 degrees apart, and object 3 is at
// 108. The count must not be zero, which SpawnObjects checks before it calls.
float SpiralSpawnerAndMoverView::RingAngle(int32_t i) const {
    return 360.0f / static_cast<float>(numberOfObjects) * static_cast<float>(i);
}

void SpiralSpawnerAndMoverView::SpawnObjects() {
    if (numberOfObjects <= 0) return;
    const Vec3 origin = transform().position();
    for (int32_t i = 0; i < numberOfObjects; ++i) {
        const float radians = RingAngle(i) * kDegToRad;
        GameObject* object = SpawnHazardObject("SpiralSpawnerAndMoverView", "B", B,
                                               {origin.x + std::cos(radians) * spawnRadius,
                                                origin.y + std::sin(radians) * spawnRadius, origin.z});
        if (!object) return;
        StartRoutine(Spiral(this, Ref<GameObject>(object)));
    }
}

Routine SpiralSpawnerAndMoverView::Cycle(SpiralSpawnerAndMoverView* self) {
    while (true) {
        if (!GameplayLinks::IsDisplayMarketingButtons()) self->SpawnObjects();
        // With the defaults a ring comes every 6 seconds, while an object spirals for 5 and stands
        // for 5 more, so rings overlap.
        co_await Seconds{std::max(self->spawnDelay + self->lifeTime, MIN_CYCLE_SECONDS)};
    }
}

Routine SpiralSpawnerAndMoverView::Spiral(SpiralSpawnerAndMoverView* self, Ref<GameObject> object) {
    // Sums the outward steps alone, not the path along the curve, so the turning does not shorten
    // the spiral.
    float moved = 0;
    // An object that cannot move outwards would spiral for ever and never be removed.
    while (self->moveSpeed > 0 && moved < self->spiralDistance) {
        // The ring shows where it was thrown for one frame before it starts to move.
        co_await NextFrame{};
        GameObject* o = object.get();
        // The object may have been destroyed during the wait; nothing is left to move or remove
        // then.
        if (!o) co_return;
        // Skips the move but returns to the frame wait above, so the object stands still and its
        // travelled distance is kept.
        if (GameplayLinks::IsDisplayMarketingButtons()) continue;
        const float dt = Time::deltaTime();
        const Vec3 pivot = self->transform().position();
        Transform& t = o->transform;
        const Vec3 p = t.position();
        Vec2 away = (p - pivot).xy();
        const float length = away.Length();
        // An object right on the spawner has no outward direction. The zero vector avoids dividing
        // by zero, and since moved still grows the routine ends as usual.
        away = length > MIN_DIRECTION_LENGTH ? away * (1.0f / length) : Vec2{};
        const Vec3 out = p + Vec3(away * (self->moveSpeed * dt));
        moved += self->moveSpeed * dt;
        // Turn about the spawner, counter-clockwise, carrying the object's own rotation along.
        const float turn = TURN_DEGREES_PER_SECOND * dt;
        const float c = std::cos(turn * kDegToRad), s = std::sin(turn * kDegToRad);
        // The step outwards comes first and the turn second, both about the spawner's present
        // position. An offset of (2, 0) turned by 2 degrees becomes about (1.999, 0.070).
        const Vec2 r = (out - pivot).xy();
        t.SetPosition({pivot.x + r.x * c - r.y * s, pivot.y + r.x * s + r.y * c, out.z});
        Vec3 e = t.localEulerAngles();
        // Keeps the stored angle within one full turn however long the object spins.
        e.z = std::fmod(e.z + turn, 360.0f);
        t.SetLocalEulerAngles(e);
    }
    // Reached at once when moveSpeed is not positive, so such objects still vanish after lifeTime.
    if (GameObject* o = object.get()) SceneManager::Instance().Destroy(*o, self->lifeTime);
}
