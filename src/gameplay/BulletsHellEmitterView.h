#pragma once
#include "platform/Component.h"
#include "platform/Ref.h"

#include <cstdint>
#include <string>

class GameObject;

// The boss's gun: while switched on it fires a fan of wavy bullets at the player, more and faster
// bullets in later levels.
class BulletsHellEmitterView : public Component {
  public:
    static constexpr float RAD_TO_DEG = 57.29578f;
    static constexpr float AIM_OFFSET_DEGREES = 270.0f;

    Ref<GameObject> player;
    std::string bulletTemplate; // editor
    int32_t bulletCount = 3;
    float bulletSpeed = 2;
    float bulletDestroyTime = 5;
    float startSpreadAngle = 155;
    float endSpreadAngle = 205;
    float deltaSpreadAngle = 0;
    float waveAmplitude = 1; // editor
    float waveFrequency = 2; // editor
    float fireRate = 1;      // editor, fans per second
    float fireTimer = 0;
    bool isFire = false;

    void OnStart() override;
    void OnFrame() override;

    void PlayerFollow();
    void FireWave();
    // Angle in degrees of bullet i of the current fan.
    float BulletAngle(int32_t i) const;
};
