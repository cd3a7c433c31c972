#pragma once
#include "platform/Component.h"
#include "platform/Math.h"

// Spins an object about an axis of its own, optionally with random speeds changed after random delays.
class RotateSceneObjectView : public Component {
  public:
    Vec3 rotateVector{0, 1, 0};
    float rotationSpeed = 10;
    bool isRandom = false;
    float minRotationSpeed = -50;
    float maxRotationSpeed = 50;
    float minInterval = 0.5f;
    float maxInterval = 2;

    void OnStart() override;
    void OnFrame() override;
    void ChangeRotation();
};
