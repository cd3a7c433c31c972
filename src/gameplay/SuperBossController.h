#pragma once
#include "persistence/ChangeEvent.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"

#include <cstdint>
#include <string>
#include <vector>

class BulletsHellEmitterView;
class GameObject;
class Rigidbody2D;
class SpriteRenderer;
class UIImage;

// The level's super boss: faces and chases the player, jumps gaps and at a close player, backs away
// inside its fire zone, keeps its fan gun firing, and on death advances the level.
class SuperBossController : public Component {
  public:
    static constexpr float GLITCH_INTENSITY = 0.02f;
    static constexpr float FACING_DEAD_ZONE = 0.4f;
    static constexpr float JUMP_TRIGGER_HEIGHT = 2.0f;
    static constexpr float WALL_PROBE_LIFT = 0.5f;
    static constexpr float LANDING_RISE_SPEED = 0.1f;

    Ref<Rigidbody2D> bossRb;
    Ref<SpriteRenderer> bossSpriteRenderer; // its material's "_Intensity" is the glitch
    Ref<GameObject> player;
    Ref<UIImage> bossHealth;
    Ref<BulletsHellEmitterView> bulletsHellEmitter;
    std::vector<std::string> bossSpritesByLevelMap; // editor: entry n-1 is the look of level n
    float moveSpeed = 1;
    const float jumpVelocityX = 7;
    const float jumpVelocityY = 7;
    const float delayForDead = 3;
    bool isFacingRight = true;
    bool isJumping = false;
    bool isFire = false;
    bool isDead = false;
    int32_t maxHealth = 100; // editor
    int32_t currentHealth = 100;
    float rayLenght = 2; // editor
    Vec2 rayOffsetAhead{1.5f, 0};
    Vec2 rayOffset{-2.5f, 0};
    bool isGroundedAhead = true;
    bool isGroundedBelow = true;
    bool isWallAhead = false;
    float verticalDiffToPlayer = 0;
    float horizontalDiffToPlayer = 0;
    float fireZoneDX = 20; // editor
    float fireZoneDY = 3;  // editor
    Vec3 startPosition{};  // where a fall out of the arena puts it back

    void OnStart() override;
    void OnFrame() override;
    void OnPhysicsStep() override;
    void OnDestroyed() override;

    void Damage();
    void KillSuperBoss();
    void SetBossSpriteByLevel();
    void StartGlitch();
    void StopGlitch();
    void UpdateRayOffset();

    bool IsInFireZone() const;
    // +1 right, -1 left: the facing side, reversed inside the fire zone.
    float ProbeSide() const;

  private:
    bool CanAct() const;
    void ReturnAfterFall();
    void ProbeGround();
    void MeasureDistances();
    void Move();
    void EmittFire();
    bool IsRising() const;
    void Jump();
    void Walk();
    void Stop();

    ChangeEvent<>::SubscriptionId levelSavedSubscription = 0;
    bool isSubscribed = false;
};
