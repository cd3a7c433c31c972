/*
 * Runs an endless timer that fires the scene's bullet emitter on each beat and then shakes the
 * main camera. The routine waits before it fires, so nothing happens during the first interval.
 * The emitter, its bullets and the camera shake are looked up afresh on every beat, so a missing
 * one skips only its own part.
 */
#include "presentation/GalleryHazardTrigger.h"

#include "gameplay/BulletsHellEmitterView.h"
#include "gameplay/CameraMainShakeView.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/SceneManager.h"

namespace {
const auto reg = ComponentType<GalleryHazardTrigger>("GalleryHazardTrigger")
                     .Field("interval", &GalleryHazardTrigger::interval)
                     .Field("bulletLifetime", &GalleryHazardTrigger::bulletLifetime)
                     .Field("bulletTag", &GalleryHazardTrigger::bulletTag)
                     .Field("shakeDuration", &GalleryHazardTrigger::shakeDuration)
                     .Field("shakeMagnitude", &GalleryHazardTrigger::shakeMagnitude);
} // namespace

void GalleryHazardTrigger::OnStart() {
    StartRoutine(Pulse(this));
}

Routine GalleryHazardTrigger::Pulse(GalleryHazardTrigger* self) {
    while (true) {
        // Read again on each pass, so a changed interval counts from the next wait; zero or less
        // means one second.
        co_await Seconds{self->interval > 0 ? self->interval : 1.0f};
        self->FireOnce();
    }
}

void GalleryHazardTrigger::FireOnce() {
    SceneManager& scenes = SceneManager::Instance();
    // The emitter stays asleep until it has its player, as it does in a level.
    if (auto* emitter = scenes.FindComponent<BulletsHellEmitterView>(); emitter && emitter->player) {
        emitter->PlayerFollow();
        emitter->FireWave();
        // The tag is the only link to the new bullets, so this follows the wave. With 0.6 seconds
        // of life and 1.5 between waves, one wave is gone before the next.
        for (GameObject* bullet : scenes.FindAllWithTag(bulletTag))
            scenes.Destroy(*bullet, bulletLifetime);
    }
    if (auto* shake = CameraMainShakeView::Instance.get()) shake->TriggerShake(shakeDuration, shakeMagnitude);
}
