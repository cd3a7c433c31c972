/*
 * Passes requests from the level code on to the rewards menu, the player's input controller and
 * the referral views. Each target is looked up again on every call and nothing is stored here, so
 * a scene change leaves no stale pointer behind. GameManager relies on the result of
 * DisplayLeadersBoardLose to decide whether to show its own panel.
 */
#include "gameplay/GameplayLinks.h"

#include "account/BonusTableView.h"
#include "account/ReferralController.h"
#include "foundation/SceneObjectNamesEnum.h"
#include "gameplay/BaseInputController.h"
#include "gameplay/GameManager.h"
#include "platform/Button.h"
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

// Turns true after GameLevelStart and false again after GameOver, and is also false in between
// while the menu's buttons are up.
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

namespace {
// A game over must leave the player a way on: the leaderboard counts only with its play-again button.
bool OffersPlayAgain(const MarketingManager& menu) {
    // The button is searched for inside the leaderboard, so one elsewhere in the menu does not
    // count, nor does an object without a Button component.
    const GameObject* board = menu.gameObject().FindBelow(RewardsMenuNamesEnum::LEADERS_CONTAINER);
    const GameObject* again = board ? board->FindBelow(RewardsMenuNamesEnum::PLAY_AGAIN_BUTTON) : nullptr;
    return again && again->GetComponent<Button>();
}
} // namespace

bool DisplayLeadersBoardLose() {
    auto* menu = MarketingManager::Instance.get();
    // Checked before opening, so a board with no way on is not put in front of the player.
    if (!menu || !OffersPlayAgain(*menu)) return false;
    menu->DisplayLeadersBoard(LeaderMode::lose);
    return true;
}

void RefillReferralViews() {
    // After a wipe the friends panel shows what the empty store holds: no codes, no list.
    auto& scenes = SceneManager::Instance();
    if (auto* table = scenes.FindComponent<BonusTableView>(true)) table->FillBonusTableFromSaveSystem();
    if (auto* referral = scenes.FindComponent<ReferralController>(true))
        referral->FillLabelsAndInputsFromSaveSystem();
}

} // namespace GameplayLinks
