/*
 * Swings a tagged object from side to side while it is within detectionRange of this one. OnStart
 * looks the target up once, and OnFrame starts a Shake routine in each frame in range, so many can
 * overlap. They share originalPosition, which each start writes again, and shakes counts those
 * still running.
 */
#include "gameplay/ShakeView.h"

#include "gameplay/GameplayLinks.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"

#include <cmath>
#include <numbers>

namespace {
const auto reg = ComponentType<ShakeView>("ShakeView")
                     .Field("tagObgectForFrizze", &ShakeView::tagObgectForFrizze)
                     .Field("shakeAmplitude", &ShakeView::shakeAmplitude)
                     .Field("shakeDuration", &ShakeView::shakeDuration)
                     .Field("shakeInterval", &ShakeView::shakeInterval)
                     .Field("detectionRange", &ShakeView::detectionRange);
}

void ShakeView::OnStart() {
    obgectForFrizzeTransform = SceneManager::Instance().FindWithTag(tagObgectForFrizze);
}

void ShakeView::OnFrame() {
    if (GameplayLinks::IsDisplayMarketingButtons()) return;
    if (!obgectForFrizzeTransform) return;
    const Vec3 d = obgectForFrizzeTransform->transform.position() - transform().position();
    if (std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z) < detectionRange) StartRoutine(Shake(this));
}

Routine ShakeView::Shake(ShakeView* self) {
    ++self->shakes;
    float elapsed = 0;
    if (self->obgectForFrizzeTransform)
        self->originalPosition = self->obgectForFrizzeTransform->transform.position();
    bool first = true;
    while (elapsed < self->shakeDuration) {
        // The first pass adds no time, because the frame that starts the shake lies before it;
        // time counts from the following frame.
        if (!first) elapsed += Time::deltaTime();
        first = false;
        if (elapsed >= self->shakeDuration) break;
        // The target is fetched again on each pass because it may be destroyed while the routine
        // waits for the next frame.
        GameObject* target = self->obgectForFrizzeTransform.get();
        // Leaving by break, not by co_return, still reaches the decrement below and keeps the
        // count right.
        if (!target) break;
        const Vec3 o = self->originalPosition;
        const float t = static_cast<float>(Time::time());
        target->transform.SetPosition(
            {o.x + self->shakeAmplitude * std::sin(t * std::numbers::pi_v<float> / self->shakeInterval), o.y,
             o.z});
        co_await NextFrame{};
    }
    if (GameObject* target = self->obgectForFrizzeTransform.get())
        target->transform.SetPosition(self->originalPosition);
    --self->shakes;
}
