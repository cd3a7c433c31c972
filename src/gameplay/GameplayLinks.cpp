#include "gameplay/GameplayLinks.h"

#include "gameplay/GameManager.h"
#include "platform/GameObject.h"
#include "platform/SceneManager.h"

#if __has_include("rewards/MarketingManager.h")
#include "rewards/MarketingManager.h"
#define ZV_HAS_MARKETING 1
#endif
#if __has_include("gameplay/BaseInputController.h")
#include "gameplay/BaseInputController.h"
#define ZV_HAS_INPUT 1
#endif

namespace GameplayLinks {

bool IsDisplayMarketingButtons() {
#ifdef ZV_HAS_MARKETING
    if (auto* menu = MarketingManager::Instance.get()) return menu->isDisplayMarketingButtons;
#endif
    return false;
}

bool IsPlayRunning() {
    const GameManager* manager = GameManager::Instance.get();
    return manager && manager->isGameStarted && !IsDisplayMarketingButtons();
}

bool SetCurrentWeaponId(GameObject* player, int32_t weaponId) {
#ifdef ZV_HAS_INPUT
    if (player)
        if (auto* input = player->GetComponent<BaseInputController>()) {
            input->SetCurrentWeaponId(weaponId);
            return true;
        }
#endif
    (void)player;
    (void)weaponId;
    return false;
}

bool DisplayLeadersBoardLose() {
#ifdef ZV_HAS_MARKETING
    if (auto* menu = MarketingManager::Instance.get()) {
        menu->DisplayLeadersBoard(LeaderMode::lose);
        return true;
    }
#endif
    return false;
}

bool HiddenShareResult(int32_t gameResultId) {
    (void)gameResultId;
    return false;
}

void RefillReferralViews() {}

} // namespace GameplayLinks
