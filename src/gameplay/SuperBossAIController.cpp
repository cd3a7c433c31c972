/*
 * Runs a boss that walks, jumps, faces the player and shoots. The physics step probes the ground
 * and walls, measures the distance to the player, and then lets Move and Fire act on those
 * results; the frame step only turns the boss, using the distance last measured. Damage lowers the
 * health and bar, and the fatal hit hides the boss and schedules KillSuperBoss, which advances the
 * level.
 */
#include "gameplay/SuperBossAIController.h"

#include "foundation/BalanceSystem.h"
#include "foundation/DebugSystem.h"
#include "foundation/SceneObjectNamesEnum.h"
#include "gameplay/BossFight.h"
#include "gameplay/BulletController.h"
#include "gameplay/GameManager.h"
#include "gameplay/GameplayLinks.h"
#include "persistence/ProgressSystem.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Rigidbody2D.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"
#include "platform/UIImage.h"

#include <cmath>
#include <sstream>

namespace {
const auto reg = ComponentType<SuperBossAIController>("SuperBossAIController")
                     .Field("maxHealth", &SuperBossAIController::maxHealth)
                     .Field("rayLenght", &SuperBossAIController::rayLenght)
                     .Field("bulletTemplate", &SuperBossAIController::bulletTemplate)
                     .Field("firePoint", &SuperBossAIController::firePointName)
                     .Field("bulletSpeed", &SuperBossAIController::bulletSpeed)
                     .Field("fireRate", &SuperBossAIController::fireRate);

constexpr float FACING_DEAD_ZONE = 0.4f;
constexpr float DELAY_FOR_KILL = 2.0f;

// The engine's two-number text form of a vector, as the warnings print it.
std::string VelocityText(Vec2 v) {
    std::ostringstream out;
    out.setf(std::ios::fixed);
    out.precision(2);
    out << "(" << v.x << ", " << v.y << ")";
    return out.str();
}
} // namespace

void SuperBossAIController::OnStart() {
    GameObject& self = gameObject();
    rb = self.GetComponent<Rigidbody2D>();
    player = SceneManager::Instance().FindWithTag(TagsEnum::PLAYER);
    if (const auto height = BossFight::ColliderHeight(self)) {
        // Without a collider the preset rayOffset stays in use and the boss still runs.
        rayOffset = BossFight::RayOffsetForHeight(*height);
        std::ostringstream text;
        text << "Collider height: " << *height;
        DebugSystem::Instance().Log(text.str());
    } else {
        DebugSystem::Instance().Error(self.name + " has no Collider2D");
    }
    currentHealth = maxHealth;
    if (GameObject* bar = SceneManager::Instance().Find(ObjectNamesEnum::SUPER_BOSS_HEALTH, true))
        superBossHealth = bar->GetComponent<UIImage>();
    if (!firePointName.empty()) {
        // A child of the boss wins over a scene object of the same name. If neither exists, Fire
        // shoots from the boss's own position.
        if (Transform* child = self.transform.Find(firePointName))
            firePoint = &child->gameObject();
        else
            firePoint = SceneManager::Instance().Find(firePointName);
    }
}

bool SuperBossAIController::CanAct() const {
    return player && GameplayLinks::IsPlayRunning();
}

void SuperBossAIController::OnFrame() {
    if (!CanAct()) return;
    // Close to straight above or below, the boss would flip back and forth as the sides change.
    // The distance is zero until the first physics step has measured it, so no turn happens before
    // that.
    if (std::abs(horizontalDiffToPlayer) < FACING_DEAD_ZONE) return;
    const bool playerIsRight = player->transform.position().x > transform().position().x;
    if (playerIsRight != isFacingRight) {
        isFacingRight = !isFacingRight;
        Vec3 scale = transform().localScale();
        // Negating the scale mirrors the children too, so a fire point that is a child changes
        // sides with the boss.
        scale.x = -scale.x;
        transform().SetLocalScale(scale);
    }
}

void SuperBossAIController::OnPhysicsStep() {
    if (!CanAct()) return;
    const Vec2 base = transform().position().xy() + rayOffset;
    // The forward probe is mirrored by the facing: with an offset of 1.5 it starts 1.5 to the
    // right of the base, or 1.5 to the left when the boss faces left.
    const Vec2 ahead = base + Vec2{rayOffsetAhead.x * FacingSign(), rayOffsetAhead.y};
    isGroundedAhead = BossFight::ProbeGround(ahead, rayLenght);
    isGroundedBelow = BossFight::ProbeGround(base, rayLenght);
    isWallAhead = BossFight::ProbeWall(ahead, {FacingSign(), 0}, rayLenght);
    const Vec3 p = player->transform.position();
    const Vec3 b = transform().position();
    verticalDiffToPlayer = p.y - b.y;
    horizontalDiffToPlayer = p.x - b.x;
    Move();
    Fire();
}

void SuperBossAIController::SetHorizontalVelocity(float vx) {
    // The vertical speed is passed through, so gravity and a running jump are not disturbed.
    if (rb) rb->SetVelocity({vx, rb->velocity().y});
}

void SuperBossAIController::WarnVelocity(const std::string& message) {
    DebugSystem::Instance().Warning(message + VelocityText(rb ? rb->velocity() : Vec2{}));
}

// The first matching rule wins, so their order is the behaviour: a wall stops the boss even in
// mid-jump, and walking comes before any jump. At most one rule acts per physics step.
void SuperBossAIController::Move() {
    if (isWallAhead) {
        SetHorizontalVelocity(0);
        WarnVelocity("Wall ahead, stopping movement, velocity: ");
    } else if (isGroundedAhead && !isJumping) {
        SetHorizontalVelocity(moveSpeed * FacingSign());
        WarnVelocity("Ground ahead, moving forward, velocity: ");
    } else if (isJumping && (isGroundedAhead || isGroundedBelow)) {
        // Only the flag changes here; walking resumes on a later step, once the second rule can
        // match.
        isJumping = false;
        WarnVelocity("Jumping finish, velocity: ");
    } else if (isJumping) {
        // In the air: the jump carries it.
    } else if (isGroundedBelow) {
        if (rb) rb->SetVelocity({rb->velocity().x, jumpForce});
        isJumping = true;
        WarnVelocity("Jumping start , velocity: ");
    } else {
        SetHorizontalVelocity(0);
        WarnVelocity("No action, staying still, velocity: ");
    }
}

void SuperBossAIController::Fire() {
    if (std::abs(verticalDiffToPlayer) >= fireActivationZoneDY) {
        isFire = false;
        return;
    }
    isFire = std::abs(horizontalDiffToPlayer) < fireActivationZoneDX;
    // Both limits are exclusive, and isFire stays true between shots: it tells that the player is
    // in the zone, not that a bullet has just left.
    if (!isFire || !(Time::time() > nextFireTime)) return;
    // Set before the bullet is made, so a missing template is reported at the firing rate and not
    // on every physics step. At 0.5 that is at most two shots per second.
    nextFireTime = Time::time() + fireRate;
    const Vec3 at = firePoint ? firePoint->transform.position() : transform().position();
    GameObject* bullet = SceneManager::Instance().Instantiate(bulletTemplate, at);
    if (!bullet) {
        DebugSystem::Instance().Error("SuperBossAIController bulletTemplate not found: " + bulletTemplate);
        return;
    }
    // Marks the boss as the bullet's source; a template without this controller or without a body
    // still yields a bullet.
    if (auto* controller = bullet->GetComponent<BulletController>()) controller->emmiter = &gameObject();
    if (auto* body = bullet->GetComponent<Rigidbody2D>()) body->SetVelocity({bulletSpeed * FacingSign(), 0});
}

void SuperBossAIController::Damage() {
    if (isKilled) return;
    currentHealth -= BalanceSystem::DAMAGE_SUPER_BOSS_BY_BULLET;
    // The casts matter: as whole numbers 60 / 100 would be 0 and the bar would be empty after the
    // first hit. The test for zero avoids a division by zero.
    if (superBossHealth && maxHealth != 0)
        superBossHealth->fillAmount = static_cast<float>(currentHealth) / static_cast<float>(maxHealth);
    if (currentHealth <= 0) {
        // One removal only, however many hits land after the fatal one.
        isKilled = true;
        gameObject().SetActive(false);
        // The object is hidden at once but must exist until the delay ends, since the call works
        // on this component.
        ScheduleCall("KillSuperBoss", DELAY_FOR_KILL, [this] { KillSuperBoss(); });
    }
}

void SuperBossAIController::KillSuperBoss() {
    auto& progress = ProgressSystem::Instance();
    // Must come before the level goes up: a boss beaten on level 4 stores 4 here, and Level then
    // becomes 5.
    progress.SuperBossLevel.Set(progress.Level.Get());
    progress.Level.Inc(1);
    if (auto* manager = GameManager::Instance.get())
        manager->SetSceneByLevel(false);
    else
        DebugSystem::Instance().Error("GameManager not found");
    SceneManager::Instance().Destroy(gameObject());
}
