/*
 * Runs the boss fight from the entrance to the step to the next level. Each physics step recovers
 * from a fall, probes the ground, measures the player's distance, moves and then sets the bullet
 * emitter, while the frame step flips the sprite. Damage takes health until the fatal hit, which
 * starts the glitch effect and schedules KillSuperBoss. Inside the fire zone the boss backs away
 * from the player; outside it, it approaches.
 */
#include "gameplay/SuperBossController.h"

#include "foundation/BalanceSystem.h"
#include "foundation/DebugSystem.h"
#include "foundation/SceneObjectNamesEnum.h"
#include "gameplay/BossFight.h"
#include "gameplay/BulletsHellEmitterView.h"
#include "gameplay/CameraController.h"
#include "gameplay/GameManager.h"
#include "gameplay/GameplayLinks.h"
#include "persistence/ProgressSystem.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Rigidbody2D.h"
#include "platform/SceneManager.h"
#include "platform/SpriteRenderer.h"
#include "platform/UIImage.h"
#include "presentation/AudioClipsEnum.h"
#include "presentation/AudioSystem.h"
#include "presentation/ScorePopupView.h"

#include <cmath>

namespace {
const auto reg = ComponentType<SuperBossController>("SuperBossController")
                     .Field("bossSpritesByLevelMap", &SuperBossController::bossSpritesByLevelMap)
                     .Field("maxHealth", &SuperBossController::maxHealth)
                     .Field("rayLenght", &SuperBossController::rayLenght)
                     .Field("fireZoneDX", &SuperBossController::fireZoneDX)
                     .Field("fireZoneDY", &SuperBossController::fireZoneDY);

constexpr float SCORE_POPUP_FONT_SIZE = 0.8f;
constexpr float SHAKE_DURATION = 0.5f;
constexpr float SHAKE_MAGNITUDE = 0.3f;
constexpr int32_t LAST_LEVEL = 13;

void PlaySfx(const char* clip) {
    if (auto* audio = AudioSystem::Instance.get()) audio->PlaySFX(clip);
}
} // namespace

void SuperBossController::OnStart() {
    GameObject& self = gameObject();
    bulletsHellEmitter = self.GetComponent<BulletsHellEmitterView>();
    bossRb = self.GetComponent<Rigidbody2D>();
    // Has to be found before the sprite is chosen and the glitch reset further down; both do
    // nothing without it.
    if (Transform* sprite = self.transform.Find(ObjectNamesEnum::BOSS_SPRITE))
        bossSpriteRenderer = sprite->gameObject().GetComponent<SpriteRenderer>();
    player = SceneManager::Instance().FindWithTag(TagsEnum::PLAYER);
    startPosition = self.transform.position();
    UpdateRayOffset();
    currentHealth = maxHealth;
    // The bar sits hidden in the HUD of every level; the boss scene is where it belongs.
    if (GameObject* bar = SceneManager::Instance().Find(ObjectNamesEnum::SUPER_BOSS_HEALTH, true)) {
        bossHealth = bar->GetComponent<UIImage>();
        if (bossHealth) bar->SetActive(true);
    }
    SetBossSpriteByLevel();
    auto& level = ProgressSystem::Instance().Level;
    // The callback holds this component, so OnDestroyed must remove it or a later save would call
    // into a destroyed object.
    levelSavedSubscription = level.OnSaved.Subscribe([this] { SetBossSpriteByLevel(); });
    isSubscribed = true;
    // Adds to the preset speed, so it may run only once per boss: level 3 adds three times the
    // delta.
    moveSpeed += static_cast<float>(level.Get()) * BalanceSystem::SUPER_BOSS_DELTA_SPEED_BY_LEVEL;
    StopGlitch();
}

void SuperBossController::OnDestroyed() {
    // The flag covers a boss destroyed before OnStart ran, when there is no subscription to
    // remove.
    if (isSubscribed) ProgressSystem::Instance().Level.OnSaved.Unsubscribe(levelSavedSubscription);
    isSubscribed = false;
}

bool SuperBossController::CanAct() const {
    return player && GameplayLinks::IsPlayRunning();
}

bool SuperBossController::IsInFireZone() const {
    return std::abs(verticalDiffToPlayer) < fireZoneDY && std::abs(horizontalDiffToPlayer) < fireZoneDX;
}

// Gives the side to walk to and to probe for ground: towards the facing side outside the fire
// zone, the opposite side within it. Facing right in the zone gives -1, so the boss retreats while
// still looking at the player.
float SuperBossController::ProbeSide() const {
    const float facing = isFacingRight ? 1.0f : -1.0f;
    return IsInFireZone() ? -facing : facing;
}

void SuperBossController::OnFrame() {
    if (!CanAct()) return;
    if (std::abs(horizontalDiffToPlayer) < FACING_DEAD_ZONE) return;
    const bool playerIsRight = player->transform.position().x > transform().position().x;
    if (playerIsRight != isFacingRight) {
        isFacingRight = !isFacingRight;
        // Flips only the picture; the object's scale, its children and its collider stay as they
        // are.
        if (bossSpriteRenderer) bossSpriteRenderer->flipX = !isFacingRight;
    }
}

void SuperBossController::OnPhysicsStep() {
    if (!CanAct()) return;
    ReturnAfterFall();
    // The probe picks its side from the distances of the previous step, as they are measured after
    // it; Move then works with the new ones.
    ProbeGround();
    MeasureDistances();
    Move();
    // Comes after Move so that the emitter is switched off in the same step in which Move marks
    // the boss dead.
    EmittFire();
}

void SuperBossController::ReturnAfterFall() {
    // A jump that misses the arena's pit would leave a fight that can never be won.
    if (transform().position().y >= GameManager::FALL_LIMIT_Y) return;
    transform().SetPosition(startPosition);
    if (bossRb) bossRb->SetVelocity({0, 0});
    // A fall usually begins with a jump; with the flag still set, the boss back at its start could
    // not walk until a landing was noticed.
    isJumping = false;
}

void SuperBossController::ProbeGround() {
    const Vec2 base = transform().position().xy() + rayOffset;
    const Vec2 ahead = base + Vec2{rayOffsetAhead.x * ProbeSide(), rayOffsetAhead.y};
    isGroundedAhead = BossFight::ProbeGround(ahead, rayLenght);
    isGroundedBelow = BossFight::ProbeGround(base, rayLenght);
    // Raised above the ground probe's start, and cast towards the facing side even while the boss
    // walks backwards.
    const Vec2 wallFrom = ahead + Vec2{0, WALL_PROBE_LIFT};
    isWallAhead = BossFight::ProbeWall(wallFrom, {isFacingRight ? 1.0f : -1.0f, 0}, rayLenght);
}

void SuperBossController::MeasureDistances() {
    const Vec3 p = player->transform.position();
    const Vec3 b = transform().position();
    verticalDiffToPlayer = p.y - b.y;
    horizontalDiffToPlayer = p.x - b.x;
}

// Picks one action per step, and the first match wins. Death comes first, then the jump near the
// player, then walls, walking, landing and edges; moving a rule changes which cases reach the
// later ones.
void SuperBossController::Move() {
    const bool inZone = IsInFireZone();
    if (isDead) return;
    // isDead is set here, a physics step after the fatal hit at the earliest, which is why Damage
    // also tests the health.
    if (currentHealth <= 0) {
        if (bossRb) bossRb->SetVelocity({0, 0});
        isDead = true;
    } else if (std::abs(verticalDiffToPlayer) < JUMP_TRIGGER_HEIGHT && inZone && isGroundedBelow &&
               !isJumping) {
        Jump();
    } else if (isWallAhead && !inZone) {
        Stop();
    } else if (isGroundedAhead && !isJumping) {
        Walk();
    } else if (isWallAhead) {
        Walk();
    } else if (isJumping && isGroundedBelow && !IsRising()) {
        isJumping = false;
    } else if (isJumping) {
        // In the air: the jump carries it.
    } else if (isGroundedBelow) {
        Jump();
    } else {
        Stop();
    }
}

bool SuperBossController::IsRising() const {
    // The ground probe reaches further than the first frames of a jump: it lands only on the way down.
    return bossRb && bossRb->velocity().y > LANDING_RISE_SPEED;
}

void SuperBossController::Jump() {
    isJumping = true;
    if (!bossRb) return;
    // The jump goes on in the direction of travel, and a boss at rest jumps to the right. At a
    // speed of -3 it gets -jumpVelocityX.
    const float vx = bossRb->velocity().x < 0 ? -jumpVelocityX : jumpVelocityX;
    bossRb->SetVelocity({vx, jumpVelocityY});
}

void SuperBossController::Walk() {
    if (bossRb) bossRb->SetVelocity({moveSpeed * ProbeSide(), bossRb->velocity().y});
}

void SuperBossController::Stop() {
    if (bossRb) bossRb->SetVelocity({0, bossRb->velocity().y});
}

void SuperBossController::EmittFire() {
    if (!GameplayLinks::IsPlayRunning()) return;
    BulletsHellEmitterView* emitter = bulletsHellEmitter.get();
    if (!emitter) {
        DebugSystem::Instance().Error("bulletsHellEmitter not found");
        return;
    }
    if (isDead) {
        emitter->isFire = false;
        isFire = false;
    } else if (!isFire) {
        emitter->isFire = true;
        isFire = true;
    }
}

void SuperBossController::Damage() {
    // The fatal hit already counts as the death; later hits must not advance the level again.
    if (isDead || currentHealth <= 0) return;
    if (auto* popup = ScorePopupView::Instance.get())
        popup->ShowScorePopup(transform().position(), -BalanceSystem::DAMAGE_SUPER_BOSS_BY_BULLET,
                              SCORE_POPUP_FONT_SIZE);
    currentHealth -= BalanceSystem::DAMAGE_SUPER_BOSS_BY_BULLET;
    if (auto* manager = GameManager::Instance.get())
        manager->DecrementCurrentFlashes(BalanceSystem::DAMAGE_SUPER_BOSS_BY_BULLET);
    else
        DebugSystem::Instance().Error("GameManager not found");
    // Dividing as floats keeps the fraction, so 75 of 100 fills three quarters of the bar.
    if (bossHealth && maxHealth != 0)
        bossHealth->fillAmount = static_cast<float>(currentHealth) / static_cast<float>(maxHealth);
    PlaySfx(AudioClipsEnum::BOSS_HIT_SFX);
    if (currentHealth <= 0) {
        StartGlitch();
        PlaySfx(AudioClipsEnum::WIN_LEVEL_SFX);
        // The boss stays visible with its glitch effect during this delay; hiding it and changing
        // the level wait for KillSuperBoss.
        ScheduleCall("KillSuperBoss", delayForDead, [this] { KillSuperBoss(); });
    }
    if (auto* camera = CameraController::Instance.get())
        camera->TriggerShake(SHAKE_DURATION, SHAKE_MAGNITUDE);
}

void SuperBossController::KillSuperBoss() {
    StopGlitch();
    gameObject().SetActive(false);
    GameManager* manager = GameManager::Instance.get();
    if (!manager) {
        // Without the level manager nobody can record the win or load the next scene.
        DebugSystem::Instance().Error("GameManager not found");
        return;
    }
    // The order counts: the win is reported while Level still holds the beaten level, then the
    // level rises, and the scene change comes last.
    manager->PassedSuperBoss();
    ProgressSystem::Instance().Level.Inc(1);
    if (auto* audio = AudioSystem::Instance.get()) audio->StopMusic();
    manager->SetSceneByLevel(false);
}

void SuperBossController::SetBossSpriteByLevel() {
    const int32_t n = ProgressSystem::Instance().Level.Get();
    // Levels count from 1 and the list from 0, so level 1 takes the first sprite.
    if (n >= 1 && n <= static_cast<int32_t>(bossSpritesByLevelMap.size())) {
        if (bossSpriteRenderer)
            bossSpriteRenderer->sprite = bossSpritesByLevelMap[static_cast<size_t>(n - 1)];
    } else if (n <= LAST_LEVEL) {
        DebugSystem::Instance().Error("SetBossSpriteByLevel sprite not exist for level:" + std::to_string(n));
    }
}

void SuperBossController::StartGlitch() {
    if (bossSpriteRenderer) bossSpriteRenderer->material.SetFloat("_Intensity", GLITCH_INTENSITY);
}

void SuperBossController::StopGlitch() {
    if (bossSpriteRenderer) bossSpriteRenderer->material.SetFloat("_Intensity", 0);
}

void SuperBossController::UpdateRayOffset() {
    const auto height = BossFight::ColliderHeight(gameObject());
    if (!height) {
        DebugSystem::Instance().Error(gameObject().name + " has no Collider2D");
        return;
    }
    rayOffset = BossFight::RayOffsetForHeight(*height);
}
