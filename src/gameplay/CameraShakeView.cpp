/*
 * Runs a repeating camera shake while the player is inside the detection radius. OnFrame measures
 * the distance and starts or stops one routine; the routine alternates bursts of random offsets
 * with rests. Both share isShaking and the camera reference, and each keeps its own copy of the
 * resting offset.
 */
#include "gameplay/CameraShakeView.h"

#include "gameplay/GameplayLinks.h"
#include "gameplay/HazardSupport.h"
#include "platform/Camera2D.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/Time.h"

namespace {
const auto reg = ComponentType<CameraShakeView>("CameraShakeView")
                     .Field("shakeAmplitude", &CameraShakeView::shakeAmplitude)
                     .Field("shakeDuration", &CameraShakeView::shakeDuration)
                     .Field("shakePeriod", &CameraShakeView::shakePeriod)
                     .Field("detectionRadius", &CameraShakeView::detectionRadius);
} // namespace

void CameraShakeView::OnStart() {
    player = HazardSupport::FindPlayer();
}

void CameraShakeView::OnFrame() {
    if (GameplayLinks::IsDisplayMarketingButtons()) return;
    // A player removed mid-shake counts as gone away, or the camera would shake on for good.
    const float d = player ? HazardSupport::DistanceXY(player->transform.position(), transform().position())
                           : detectionRadius;
    if (!player && !isShaking) return;
    if (d < detectionRadius && !isShaking) {
        camera = Camera2D::main();
        if (!camera) return;
        // Saved before the routine first moves the camera, so that leaving in mid-burst can
        // restore a resting value.
        originalCameraOffset = camera->shakeOffset;
        shakeRoutine = StartRoutine(ShakeCamera(this));
    } else if (d >= detectionRadius && isShaking) {
        // Stopping in mid-burst skips the routine's own restore, so the offset is put back here,
        // after the stop.
        StopRoutine(shakeRoutine);
        if (camera) camera->shakeOffset = originalCameraOffset;
        isShaking = false;
    }
}

Routine CameraShakeView::ShakeCamera(CameraShakeView* self) {
    self->isShaking = true;
    for (;;) {
        Camera2D* cam = self->camera.get();
        if (!cam) co_return;
        const Vec2 origin = cam->shakeOffset;
        float elapsed = 0;
        bool moved = false;
        while (elapsed < self->shakeDuration) {
            // The camera may have gone while the routine waited for a frame, so the reference is
            // read again before use.
            cam = self->camera.get();
            if (!cam) co_return;
            // A paused game (no game time passing) holds the camera where it is.
            if (!moved || Time::deltaTime() > 0)
                cam->shakeOffset = origin + Vec2{Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f)} *
                                                self->shakeAmplitude;
            moved = true;
            co_await NextFrame{};
            elapsed += Time::deltaTime();
        }
        // A finished burst returns to its origin, so the next one starts from rest and the offsets
        // do not add up.
        if ((cam = self->camera.get())) cam->shakeOffset = origin;
        co_await Seconds{self->shakePeriod};
    }
}
