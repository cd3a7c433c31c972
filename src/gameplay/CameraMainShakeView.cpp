/*
 * Jitters the main camera's draw offset for a limited time and then puts back the offset it found.
 * TriggerShake saves that offset and arms the countdown; OnFrame spends it, picking a new random
 * offset around the saved one while time is left. Both need the camera looked up in OnCreated or
 * OnStart.
 */
#include "gameplay/CameraMainShakeView.h"

#include "foundation/DebugSystem.h"
#include "gameplay/GameplayLinks.h"
#include "gameplay/HazardSupport.h"
#include "platform/Camera2D.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"

namespace {
const auto reg = ComponentType<CameraMainShakeView>("CameraMainShakeView")
                     .Field("shakeDuration", &CameraMainShakeView::shakeDuration)
                     .Field("shakeMagnitude", &CameraMainShakeView::shakeMagnitude)
                     .Field("dampingSpeed", &CameraMainShakeView::dampingSpeed);
} // namespace

void CameraMainShakeView::OnCreated() {
    if (Instance && Instance.get() != this) {
        SceneManager::Instance().Destroy(gameObject());
        return;
    }
    Instance = this;
    mainCamera = Camera2D::main();
}

void CameraMainShakeView::OnStart() {
    // The camera may be loaded after this object.
    if (!mainCamera) mainCamera = Camera2D::main();
}

// A request during a running shake is dropped, not queued: restarting would save an already
// jittered offset as the resting one and leave the camera displaced afterwards.
void CameraMainShakeView::TriggerShake(float duration, float magnitude) {
    if (!mainCamera || isShaking) {
        DebugSystem::Instance().Log("Camera not found or is shaking");
        return;
    }
    initialOffset = mainCamera->shakeOffset;
    shakeDuration = duration;
    shakeMagnitude = magnitude;
    currentDuration = duration;
    isShaking = true;
}

void CameraMainShakeView::OnFrame() {
    if (GameplayLinks::IsDisplayMarketingButtons()) return;
    if (!isShaking || !mainCamera) return;
    if (currentDuration > 0) {
        // A paused game holds the camera still.
        if (Time::deltaTime() > 0 || currentDuration == shakeDuration)
            mainCamera->shakeOffset = initialOffset + (Random::InsideUnitSphere() * shakeMagnitude).xy();
        // Damping shortens the shake and does not fade it: 0.5 seconds at a damping of 2 last 0.25
        // seconds, at full magnitude throughout.
        currentDuration -= Time::deltaTime() * dampingSpeed;
    } else {
        currentDuration = 0;
        mainCamera->shakeOffset = initialOffset;
        isShaking = false;
    }
}
