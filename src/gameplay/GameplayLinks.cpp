#include "gameplay/GameplayLinks.h"

#include "gameplay/BaseInputController.h"
#include "gameplay/GameManager.h"
#include "platform/GameObject.h"
#include "platform/SceneManager.h"
#include "rewards/MarketingManager.h"

namespace GameplayLinks {

bool IsDisplayMarketingButtons() {
    const MarketingManager* menu = MarketingManager::Instance.get();
    return menu && menu->isDisplayMarketingButtons;
}

void CloseRewardsMenuForPause() {
    if (auto* menu = MarketingManager::Instance.get()) menu->CloseForPause();
}

bool IsPlayRunning() {
    const GameManager* manager = GameManager::Instance.get();
    return manager && manager->isGameStarted && !IsDisplayMarketingButtons();
}

bool SetCurrentWeaponId(GameObject* player, int32_t weaponId) {
    if (player)
        if (auto* input = player->GetComponent<BaseInputController>()) {
            input->SetCurrentWeaponId(weaponId);
            return true;
        }
    return false;
}

bool DisplayLeadersBoardLose() {
    if (auto* menu = MarketingManager::Instance.get()) {
        menu->DisplayLeadersBoard(LeaderMode::lose);
        return true;
    }
    return false;
}

bool HiddenShareResult(int32_t gameResultId) {
    (void)gameResultId;
    return false;
}

void RefillReferralViews() {}

} // namespace GameplayLinks
