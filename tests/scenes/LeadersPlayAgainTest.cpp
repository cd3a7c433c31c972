// Level 1 lost to the last life, the leaderboard panel over it, and its play-again button pressed with
// the pointer: the level loads anew and starts with fresh lives.
#include "account/LeadersManager.h"
#include "gameplay/GameManager.h"
#include "persistence/ProgressSystem.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/Ref.h"
#include "platform/Scene.h"
#include "platform/SceneManager.h"
#include "support/RealSceneFixture.h"
#include "unit/account/LeadersPanelSupport.h"

#include <gtest/gtest.h>

namespace {

class LeadersPlayAgainTest : public RealSceneFixture {};

TEST_F(LeadersPlayAgainTest, PlayAgainAfterTheLastLifeRestartsTheLevelWithFreshLives) {
    Open("Gameplay");
    ASSERT_NE(GameManager::Instance.get(), nullptr);
    auto& health = ProgressSystem::Instance().Health;
    health.Set(1);
    health.Dec(1);
    GameManager* lost = GameManager::Instance.get();
    ASSERT_TRUE(lost->isGameOver);

    LeadersPanel panel = LeadersPanel::Make();
    panel.Open();
    panel.manager->DisplayLeadersBoard(LeaderMode::lose);
    for (int i = 0; i < 40; ++i)
        Frame(); // the slide-in ends
    EXPECT_EQ(panel.Title(), "You lost... Try again!");
    ASSERT_TRUE(panel.PlayAgainShown());
    const ScreenRect button =
        panel.Named(LeadersManager::PLAY_AGAIN_BUTTON)->GetComponent<RectTransform>()->ScreenRectangle();
    const Ref<GameManager> lostRef(lost);
    int loads = 0;
    SceneManager::Instance().SetSceneLoadedListener([&](Scene&) { ++loads; });
    Click({button.x + button.w / 2, button.y + button.h / 2});
    SceneManager::Instance().ProcessPendingLoad();
    Frame();
    SceneManager::Instance().SetSceneLoadedListener(nullptr);

    EXPECT_EQ(SceneManager::Instance().activeSceneName(), "Gameplay");
    GameManager* fresh = GameManager::Instance.get();
    ASSERT_NE(fresh, nullptr);
    EXPECT_FALSE(lostRef) << "the lost level's objects are gone";
    EXPECT_EQ(loads, 1) << "the level loads once";
    EXPECT_FALSE(fresh->isGameOver);
    EXPECT_EQ(health.Get(), 5);
}

} // namespace
