/*
 * Animates an object by travel, spin and pulse, each of which runs only if its own fields ask for
 * it. OnStart fixes the end points, base scale and level speed factor that OnFrame then works
 * from.
 */
#include "gameplay/MovementView.h"

#include "foundation/BalanceSystem.h"
#include "gameplay/GameplayLinks.h"
#include "persistence/ProgressSystem.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Time.h"

#include <cmath>

namespace {
const auto reg = ComponentType<MovementView>("MovementView")
                     .Field("linearSpeed1", &MovementView::linearSpeed1)
                     .Field("rotationSpeed", &MovementView::rotationSpeed)
                     .Field("relativePosition", &MovementView::relativePosition)
                     .Field("pulseSpeed", &MovementView::pulseSpeed)
                     .Field("maxScale", &MovementView::maxScale)
                     .Field("minScale", &MovementView::minScale);
}

void MovementView::OnStart() {
    initialScale = transform().localScale();
    const Vec3 p = transform().position();
    // The placed position is the middle of the path: at x = 10 with a relative x of 4, the object
    // travels between 8 and 12.
    startPosition = p - relativePosition * 0.5f;
    endPosition = p + relativePosition * 0.5f;
    // Read once at the start, and applied to the travel only, not to the spin or the pulse.
    deltaSpeed = static_cast<float>(ProgressSystem::Instance().Level.Get()) *
                     BalanceSystem::ENEMY_DELTA_SPEED_BY_LEVEL +
                 0.9f;
}

void MovementView::OnFrame() {
    if (GameplayLinks::IsDisplayMarketingButtons()) return;
    const float dt = Time::deltaTime();
    if (linearSpeed1 > 0) {
        const Vec3 p = transform().position();
        const Vec3 d = endPosition - p;
        const float distance = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
        const float step = linearSpeed1 * dt * deltaSpeed;
        // Lands exactly on the end point instead of overshooting: with a step of 0.1 and 0.06
        // left, it takes the end point. This also avoids dividing by a zero distance.
        const Vec3 next = (distance <= step || distance == 0) ? endPosition : p + d * (step / distance);
        transform().SetPosition(next);
        const Vec3 r = endPosition - next;
        if (r.x * r.x + r.y * r.y + r.z * r.z < 1e-10f) {
            // On arrival the two ends trade places, so the next frame heads back.
            endPosition = startPosition;
            startPosition = next;
        }
    }
    if (rotationSpeed > 0) {
        Vec3 e = transform().localEulerAngles();
        e.z += rotationSpeed * dt;
        transform().SetLocalEulerAngles(e);
    }
    if (maxScale != minScale) {
        const float t = static_cast<float>(Time::time());
        // Maps the sine from -1..1 to minScale..maxScale: with 0.95 and 1, a sine of 0 gives
        // 0.975. Scaling initialScale rather than the current scale keeps the pulse from
        // compounding.
        const float k = minScale + (maxScale - minScale) * (std::sin(t * pulseSpeed) + 1.0f) / 2.0f;
        transform().SetLocalScale(initialScale * k);
    }
}
