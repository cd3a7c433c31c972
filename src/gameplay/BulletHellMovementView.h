#pragma once
#include "platform/Component.h"
#include "platform/Math.h"

// A fan bullet: flies straight, weaving left and right of its line, and spins while it flies.
class BulletHellMovementView : public Component {
  public:
    Vec2 direction{};
    float speed = 0;
    float waveAmplitude = 0;
    float waveFrequency = 0;
    float time = 0;
    const float rotationSpeed = 720; // degrees per second

    void Initialize(Vec2 dir, float spd, float amp, float freq);
    void OnFrame() override;
    void OnOverlapBegin(GameObject& other) override;
};
