#include "gameplay/BulletController.h"

#include "foundation/BalanceSystem.h"
#include "foundation/SceneObjectNamesEnum.h"
#include "gameplay/PlayerFeedback.h"
#include "persistence/ProgressSystem.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/SceneManager.h"

namespace {
const auto reg = ComponentType<BulletController>("BulletController");
}

void BulletController::OnStart() {
    SceneManager::Instance().Destroy(gameObject(), LIFETIME_SECONDS);
}

void BulletController::Spend() {
    isSpent = true;
    SceneManager::Instance().Destroy(gameObject());
}

void BulletController::OnOverlapBegin(GameObject& other) {
    // One bullet hits once, even when two shapes report in the same step; a bullet whose shooter
    // is gone is harmless, since nothing tells whose it was.
    if (isSpent || !emmiter) return;
    if (other.CompareTag(TagsEnum::SUPER_BOSS) && !emmiter->CompareTag(TagsEnum::SUPER_BOSS)) {
        Spend();
        PlayerFeedback::DamageBoss(other);
        return;
    }
    if (other.CompareTag(TagsEnum::PLAYER) && !emmiter->CompareTag(TagsEnum::PLAYER)) {
        Spend();
        auto& health = ProgressSystem::Instance().Health;
        if (!health.IsZero()) {
            health.Inc(BalanceSystem::PROGRESS_HEALTH_VALUE_BY_ONE_BULLET_COLISSION);
            PlayerFeedback::ScorePopup(other.transform.position(),
                                       BalanceSystem::PROGRESS_HEALTH_VALUE_BY_ONE_BULLET_COLISSION);
        }
    }
}
