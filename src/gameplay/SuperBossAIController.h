#pragma once
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"

#include <cstdint>
#include <string>

class GameObject;
class Rigidbody2D;
class UIImage;

// A plainer boss: walks and jumps by a short rule list, turns by mirroring its whole object and
// fires single bullets from a fire point when the player is near.
class SuperBossAIController : public Component {
  public:
    Ref<Rigidbody2D> rb;
    Ref<GameObject> player;
    Ref<UIImage> superBossHealth;
    const float moveSpeed = 5;
    const float jumpForce = 10;
    bool isFacingRight = true;
    bool isJumping = false;
    bool isFire = false;
    int32_t maxHealth = 100; // editor
    int32_t currentHealth = 100;
    float rayLenght = 2; // editor
    Vec2 rayOffsetAhead{1.5f, 0};
    Vec2 rayOffset{-2.0f, 0};
    bool isGroundedAhead = true;
    bool isGroundedBelow = true;
    bool isWallAhead = false;
    float verticalDiffToPlayer = 0;
    float horizontalDiffToPlayer = 0;
    std::string bulletTemplate; // editor
    Ref<GameObject> firePoint;  // editor, by object name: a child of the boss or a scene object
    float bulletSpeed = 10;     // editor
    float fireRate = 0.5f;      // editor, seconds between bullets
    double nextFireTime = 0;
    const float fireActivationZoneDX = 15;
    const float fireActivationZoneDY = 3;

    void OnStart() override;
    void OnFrame() override;
    void OnPhysicsStep() override;

    void Damage();
    void KillSuperBoss();

    std::string firePointName;

  private:
    bool CanAct() const;
    void Move();
    void Fire();
    void SetHorizontalVelocity(float vx);
    void WarnVelocity(const std::string& message);
    float FacingSign() const { return isFacingRight ? 1.0f : -1.0f; }
    bool isKilled = false;
};
