#pragma once
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"

class Camera2D;
class GameObject;

// Shakes the main camera in bursts while the player is near: half a second of shaking, a short
// rest, again. The shake moves the camera's drawing offset, so the camera keeps following the
// player underneath; when the player leaves, the offset goes back to what it was.
class CameraShakeView : public Component {
  public:
    float shakeAmplitude = 0.3f;
    float shakeDuration = 0.5f;
    float shakePeriod = 0.1f;
    float detectionRadius = 5;
    bool isShaking = false;
    Ref<GameObject> player;
    Ref<Camera2D> camera;
    Vec2 originalCameraOffset{};

    void OnStart() override;
    void OnFrame() override;

  private:
    static Routine ShakeCamera(CameraShakeView* self);
    RoutineHandle shakeRoutine{};
};
