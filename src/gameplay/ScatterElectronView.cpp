/*
 * Throws bursts of short-lived pieces while the player is near. OnStart finds the player and
 * schedules CheckDistance, which starts the Burst routine when the player comes into range and
 * stops it when the player leaves; Burst calls Scatter once per spawnInterval. The burst handle
 * tells whether a routine is running, and isAnimating follows it.
 */
#include "gameplay/ScatterElectronView.h"

#include "foundation/DebugSystem.h"
#include "foundation/SceneObjectNamesEnum.h"
#include "gameplay/GameplayLinks.h"
#include "gameplay/HazardSpawn.h"
#include "platform/AudioSource.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/Rigidbody2D.h"
#include "platform/SceneManager.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {
const auto reg = ComponentType<ScatterElectronView>("ScatterElectronView")
                     .Field("activationDistance", &ScatterElectronView::activationDistance)
                     .Field("objectToScatter", &ScatterElectronView::objectToScatter)
                     .Field("numberOfObjects", &ScatterElectronView::numberOfObjects)
                     .Field("maxThrowForce", &ScatterElectronView::maxThrowForce)
                     .Field("heightMultiplier", &ScatterElectronView::heightMultiplier)
                     .Field("lifetime", &ScatterElectronView::lifetime)
                     .Field("spawnInterval", &ScatterElectronView::spawnInterval);

constexpr const char* CHECK_CALL = "CheckDistance";

// A direction picked evenly over the unit sphere.
Vec3 RandomOnUnitSphere() {
    // Equal slices of a sphere along z have equal area, so an even z with an even angle covers the
    // surface evenly. For z = 0.6 the circle at that height has radius 0.8.
    const float z = Random::Range(-1.0f, 1.0f);
    const float phi = Random::Range(0.0f, 2 * std::numbers::pi_v<float>);
    // Rounding could push 1 - z * z just below zero near the poles, and the square root would then
    // give NaN.
    const float ring = std::sqrt(std::max(0.0f, 1 - z * z));
    return {ring * std::cos(phi), ring * std::sin(phi), z};
}
} // namespace

void ScatterElectronView::OnCreated() {
    audioSource = gameObject().GetComponent<AudioSource>();
    if (!audioSource) DebugSystem::Instance().Error("ScatterElectronView: its sound source was not found");
}

void ScatterElectronView::OnStart() {
    player = SceneManager::Instance().FindWithTag(TagsEnum::PLAYER);
    if (!player) {
        DebugSystem::Instance().Log("ScatterElectronView.Player not found");
        return;
    }
    // Scheduled only once a player is found, so without one no burst can start.
    ScheduleRepeating(CHECK_CALL, 0, CHECK_INTERVAL, [this] { CheckDistance(); });
}

void ScatterElectronView::CheckDistance() {
    GameObject* target = player.get();
    if (!target) return;
    const Vec3 d = target->transform.position() - transform().position();
    const float distance = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    // Testing the handle keeps a second routine from starting on later checks while the player
    // stays in range.
    if (distance < activationDistance && !burst) {
        burst = StartRoutine(Burst(this));
        isAnimating = true;
    } else if (distance >= activationDistance && burst) {
        StopRoutine(burst);
        // The handle must be emptied after the stop, or the next approach would look like a burst
        // already running.
        burst = {};
        isAnimating = false;
    }
}

Routine ScatterElectronView::Burst(ScatterElectronView* self) {
    while (true) {
        if (!GameplayLinks::IsDisplayMarketingButtons()) self->Scatter();
        // The wait comes after the throw and also runs while throwing is held back, so the loop
        // gives up control on each turn. A changed spawnInterval takes effect from the next wait.
        co_await Seconds{self->spawnInterval};
    }
}

void ScatterElectronView::Scatter() {
    auto& scenes = SceneManager::Instance();
    const Vec3 origin = transform().position();
    for (int32_t i = 0; i < numberOfObjects; ++i) {
        GameObject* piece =
            SpawnHazardObject("ScatterElectronView", "objectToScatter", objectToScatter, origin);
        // The template is the same for each piece, so one failure ends the loop; the sound below
        // still plays.
        if (!piece) break;
        const Vec3 u = RandomOnUnitSphere();
        const float force = Random::Range(1.0f, maxThrowForce);
        // A piece whose template brings its own body is thrown with that body rather than left
        // lying where it was made.
        auto* body = piece->GetComponent<Rigidbody2D>();
        if (!body) body = piece->AddComponent<Rigidbody2D>();
        // The absolute value sends each piece upwards or level, never down. With u.y = -0.5, force
        // 4 and heightMultiplier 2 the upward impulse is 4. The z part is dropped, so pieces aimed
        // along the depth axis fly more slowly.
        body->AddForce({u.x * force, std::abs(u.y) * heightMultiplier * force}, ForceMode2D::Impulse);
        scenes.Destroy(*piece, lifetime);
    }
    if (AudioSource* source = audioSource.get()) source->Play();
}
