// Level 1 lost to the last life, the leaderboard panel over it, and its play-again button pressed with
// the pointer: the level loads anew and starts with fresh lives.
#include "account/LeadersManager.h"
#include "gameplay/GameManager.h"
#include "persistence/ProgressSystem.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/RectTransform.h"
#include "platform/Ref.h"
#include "platform/Scene.h"
#include "platform/SceneManager.h"
#include "platform/UIEventSystem.h"
#include "support/RealSceneFixture.h"
#include "unit/account/LeadersPanelSupport.h"

#include <gtest/gtest.h>

namespace {

class LeadersPlayAgainTest : public RealSceneFixture {
  protected:
    // Level 1 with its last life lost and the leaderboard panel up in the lost mode.
    LeadersPanel LoseLevelOne() {
        Open("Gameplay");
        EXPECT_NE(GameManager::Instance.get(), nullptr);
        auto& health = ProgressSystem::Instance().Health;
        health.Set(1);
        health.Dec(1);
        EXPECT_TRUE(GameManager::Instance && GameManager::Instance->isGameOver);
        // The game over opens the level's own rewards menu on its board.
        for (int i = 0; i < 40; ++i)
            Frame(); // the slide-in ends
        LeadersPanel panel = LeadersPanel::InScene();
        EXPECT_NE(panel.container, nullptr);
        EXPECT_TRUE(panel.container && panel.container->activeInHierarchy());
        return panel;
    }
};

TEST_F(LeadersPlayAgainTest, PlayAgainAfterTheLastLifeRestartsTheLevelWithFreshLives) {
    LeadersPanel panel = LoseLevelOne();
    auto& health = ProgressSystem::Instance().Health;
    GameManager* lost = GameManager::Instance.get();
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

// Keyboard players reach play again too: Tab moves over the panel's buttons, Enter presses.
TEST_F(LeadersPlayAgainTest, KeyboardReachesPlayAgain) {
    LeadersPanel panel = LoseLevelOne();
    // The HUD's game-over panel stays hidden while the board shows.
    GameObject* interim = SceneManager::Instance().Find(GameManager::GAME_OVER_PANEL, true);
    ASSERT_NE(interim, nullptr);
    EXPECT_FALSE(interim->activeInHierarchy());
    const Ref<GameManager> lost(GameManager::Instance.get());
    for (int i = 0;
         i < 8 && !(UIEventSystem::focused() && UIEventSystem::focused()->name == "PlayAgainButton"); ++i)
        Key(KeyCode::Tab);
    ASSERT_NE(UIEventSystem::focused(), nullptr);
    ASSERT_EQ(UIEventSystem::focused()->name, "PlayAgainButton");
    ASSERT_TRUE(panel.container->FindBelow("PlayAgainButton") == UIEventSystem::focused());
    Key(KeyCode::Return);
    SceneManager::Instance().ProcessPendingLoad();
    Frame();
    EXPECT_FALSE(lost) << "the level was loaded again";
    EXPECT_EQ(ProgressSystem::Instance().Health.Get(), 5);
}

} // namespace
