#pragma once
#include "BuildSettings.h"
#include "foundation/SceneSystem.h"
#include "platform/Assets.h"
#include "platform/SceneManager.h"
#include "rewards/MarketingManager.h"

#include <string>

// Level 1 as the game goes there, and one of its rewards menu's panels opened as the panel's menu
// button does.
namespace LevelRewardsMenu {

// Loads level 1 through the scene flow (a first scene other than the loading screen would be sent
// back to it) and runs its starts, where the rewards menu registers its panels. False without a menu.
inline bool EnterLevelOne() {
    Assets::SetRoot(ZORVANTIS_ASSETS_DIR);
    SceneSystem::Instance().SetScene(std::string("Gameplay"));
    SceneManager::Instance().ProcessPendingLoad();
    if (SceneManager::Instance().activeSceneName() != "Gameplay") return false;
    for (int i = 0; i < 2; ++i)
        SceneManager::Instance().Step(1.0 / 60.0);
    return MarketingManager::Instance.get() != nullptr;
}

// Opens the panel of `menuButton` ("LeadersButton", "ReferralBonusButton", …) in level 1.
inline bool OpenInLevelOne(const char* menuButton) {
    if (!EnterLevelOne()) return false;
    MarketingManager::Instance->DisplayContainerByButtonNameAndHideOtherContainers(menuButton, false);
    return true;
}

} // namespace LevelRewardsMenu
