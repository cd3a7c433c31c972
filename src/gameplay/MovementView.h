#pragma once
#include "platform/Component.h"
#include "platform/Math.h"

// Moves an enemy or prop back and forth between two points, spins and pulses it; faster in later
// levels. Runs from the scene's start; stands still while the rewards menu's buttons are shown.
class MovementView : public Component {
  public:
    float linearSpeed1 = 2;
    float rotationSpeed = 0;
    Vec3 relativePosition{};
    float pulseSpeed = 10;
    float maxScale = 1;
    float minScale = 0.95f;
    Vec3 startPosition{};
    Vec3 endPosition{};
    Vec3 initialScale{1, 1, 1};
    float deltaSpeed = 1;

    void OnStart() override;
    void OnFrame() override;
};
