#pragma once
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"

class Camera2D;

// A damped shake of the main camera on request (an explosion, a slam), one per scene: a second
// one placed in the same scene removes itself. The shake moves the camera's drawing offset, so it
// adds to the camera's following instead of fighting it.
class CameraMainShakeView : public Component {
  public:
    float shakeDuration = 0.5f;
    float shakeMagnitude = 0.3f;
    float dampingSpeed = 1;
    Vec2 initialOffset{};
    float currentDuration = 0;
    bool isShaking = false;
    Ref<Camera2D> mainCamera;
    static inline Ref<CameraMainShakeView> Instance;

    void OnCreated() override;
    void OnStart() override;
    void OnFrame() override;
    void TriggerShake(float duration, float magnitude);
};
