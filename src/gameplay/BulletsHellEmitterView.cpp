/*
 * Fires fans of bullets on a timer while the gun is switched on and play is running. OnStart
 * raises speed and count once by the saved level. Each shot then calls PlayerFollow before
 * FireWave, because BulletAngle reads the aim that PlayerFollow leaves in deltaSpreadAngle. Once
 * launched, a bullet moves by its own component and is no longer steered from here.
 */
#include "gameplay/BulletsHellEmitterView.h"

#include "foundation/BalanceSystem.h"
#include "foundation/DebugSystem.h"
#include "foundation/SceneObjectNamesEnum.h"
#include "gameplay/BulletHellMovementView.h"
#include "gameplay/GameplayLinks.h"
#include "persistence/ProgressSystem.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"
#include "presentation/AudioClipsEnum.h"
#include "presentation/AudioSystem.h"

#include <cmath>

namespace {
const auto reg = ComponentType<BulletsHellEmitterView>("BulletsHellEmitterView")
                     .Field("bulletTemplate", &BulletsHellEmitterView::bulletTemplate)
                     .Field("waveAmplitude", &BulletsHellEmitterView::waveAmplitude)
                     .Field("waveFrequency", &BulletsHellEmitterView::waveFrequency)
                     .Field("fireRate", &BulletsHellEmitterView::fireRate);

constexpr float MIN_DIRECTION_LENGTH = 1e-5f;
} // namespace

void BulletsHellEmitterView::OnStart() {
    player = SceneManager::Instance().FindWithTag(TagsEnum::PLAYER);
    const int32_t level = ProgressSystem::Instance().Level.Get();
    // Adds to the starting value instead of setting it, so a second run would apply the level
    // bonus twice.
    bulletSpeed += static_cast<float>(level) * BalanceSystem::SUPER_BOSS_FIRE_DELTA_SPEED_BY_LEVEL;
    // The cast drops the fraction: a product of 2.7 adds 2 bullets.
    bulletCount +=
        static_cast<int32_t>(static_cast<float>(level) * BalanceSystem::SUPER_BOSS_FIRE_DELTA_COUNT_BY_LEVEL);
}

void BulletsHellEmitterView::OnFrame() {
    // Leaving before the timer is touched freezes it, so time gathered before a stop still counts
    // afterwards.
    if (!isFire || !GameplayLinks::IsPlayRunning()) return;
    fireTimer += Time::deltaTime();
    // A rate of 2 means a fan every 0.5 seconds. The timer restarts from zero, so one long frame
    // gives a single fan and not a burst to catch up.
    if (fireTimer >= 1.0f / fireRate) {
        PlayerFollow();
        FireWave();
        fireTimer = 0;
    }
}

void BulletsHellEmitterView::PlayerFollow() {
    // Without a player the last aim stays in force.
    if (!player) return;
    const Vec3 p = player->transform.position();
    const Vec3 e = transform().position();
    // With x passed before y the angle is measured from straight up, and the minus makes it run
    // counter-clockwise. For a player straight below, -180 + 270 gives 90; added to the fan's
    // middle of 180 that is 270 degrees, straight down.
    deltaSpreadAngle = -std::atan2(p.x - e.x, p.y - e.y) * RAD_TO_DEG + AIM_OFFSET_DEGREES;
}

float BulletsHellEmitterView::BulletAngle(int32_t i) const {
    // A fan of one has no spread: its bullet flies along the middle, at the player.
    if (bulletCount == 1) return (startSpreadAngle + endSpreadAngle) / 2 + deltaSpreadAngle;
    // The outer bullets sit on the fan's edges, so there is one gap fewer than bullets: 3 bullets
    // from 155 to 205 are 25 apart, at 155, 180 and 205 before aiming. The early return above
    // keeps the divisor from being 0.
    const float step = (endSpreadAngle - startSpreadAngle) / static_cast<float>(bulletCount - 1);
    return startSpreadAngle + deltaSpreadAngle + static_cast<float>(i) * step;
}

void BulletsHellEmitterView::FireWave() {
    if (auto* audio = AudioSystem::Instance.get()) audio->PlaySFX(AudioClipsEnum::BOSS_SHOOT_SFX);
    if (bulletCount <= 0) return;
    auto& scenes = SceneManager::Instance();
    const Vec3 origin = transform().position();
    for (int32_t i = 0; i < bulletCount; ++i) {
        const float radians = BulletAngle(i) * kDegToRad;
        Vec2 direction{std::cos(radians), std::sin(radians)};
        const float length = direction.Length();
        direction = length > MIN_DIRECTION_LENGTH ? direction * (1.0f / length) : Vec2{};
        GameObject* bullet = scenes.Instantiate(bulletTemplate, origin);
        if (!bullet) {
            DebugSystem::Instance().Error("BulletsHellEmitterView bulletTemplate not found: " +
                                          bulletTemplate);
            // Gives up the whole fan, since the other bullets use the same template; the error is
            // logged once per fan.
            return;
        }
        if (auto* movement = bullet->GetComponent<BulletHellMovementView>())
            movement->Initialize(direction, bulletSpeed, waveAmplitude, waveFrequency);
        else
            DebugSystem::Instance().Error("BulletHellMovementView not found on " + bulletTemplate);
        // The timed removal clears bullets that hit nothing.
        scenes.Destroy(*bullet, bulletDestroyTime);
    }
}
