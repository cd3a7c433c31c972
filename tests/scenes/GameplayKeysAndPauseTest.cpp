// The real level-1 scene and main menu driven as a player drives them: keys and mouse clicks
// through the real input and pointer path, checking that the pause, its buttons, the start panel
// and the menus answer, and that nothing meant for them reaches the player.
#include "BuildSettings.h"
#include "foundation/SceneSystem.h"
#include "gameplay/GameManager.h"
#include "gameplay/PauseController.h"
#include "gameplay/PlayerController.h"
#include "persistence/ProgressSystem.h"
#include "platform/Time.h"
#include "support/RealSceneFixture.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

class GameplayKeysAndPauseTest : public RealSceneFixture {
  protected:
    static Vec2 CentreOf(const std::string& name) {
        const ScreenRect r = RectOf(name);
        return {r.x + r.w / 2, r.y + r.h / 2};
    }
    // xdotool's click: the press and the release arrive within one frame.
    void QuickClick(const std::string& name) {
        const Vec2 at = CentreOf(name);
        Frame({MouseDown(at), MouseUp(at)});
    }
    static size_t Bullets() { return SceneManager::Instance().FindAllWithTag("BulletPlayer").size(); }
    static bool Paused() { return PauseController::IsGamePaused(); }
};

TEST_F(GameplayKeysAndPauseTest, SpaceStartsEscapePausesAndThePanelsClicksFireNothing) {
    Open("Gameplay");
    ASSERT_TRUE(GameManager::Instance);
    Key(KeyCode::Space);
    ASSERT_TRUE(GameManager::Instance->isGameStarted) << "START answers Space";
    StepFrames(10);
    PlayerController* player = PlayerController::Instance.get();
    ASSERT_NE(player, nullptr);
    EXPECT_FALSE(player->isJumping) << "the Space that pressed START is not a jump";
    player->SetCurrentWeaponId(1); // so that any leaked click would leave a bullet
    const int charges = ProgressSystem::Instance().SuperWeapon.Get();

    Key(KeyCode::Escape);
    ASSERT_TRUE(Paused());
    EXPECT_TRUE(SceneManager::Instance().Find("PausePanel"));
    QuickClick("ResumePauseButton");
    EXPECT_FALSE(Paused());
    StepFrames(2);
    EXPECT_EQ(Bullets(), 0u) << "the click on RESUME is not a shot";

    Key(KeyCode::P);
    ASSERT_TRUE(Paused());
    Key(KeyCode::DownArrow); // from RESUME to MENU
    Key(KeyCode::Return);
    EXPECT_FALSE(Paused());
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
    EXPECT_EQ(Bullets(), 0u) << "the Enter that chose MENU is not a shot";
    EXPECT_EQ(ProgressSystem::Instance().SuperWeapon.Get(), charges);
    StepFrames(1);
    EXPECT_EQ(SceneManager::Instance().activeSceneName(), "MainMenu");
}

TEST_F(GameplayKeysAndPauseTest, TheMouseOnThePauseMenuReachesTheMainMenu) {
    Open("Gameplay");
    const int charges = ProgressSystem::Instance().SuperWeapon.Get();
    QuickClick("StartButton");
    ASSERT_TRUE(GameManager::Instance->isGameStarted);
    // The level starts on the super weapon: a leaked click would spend a charge.
    EXPECT_EQ(ProgressSystem::Instance().SuperWeapon.Get(), charges) << "the click on START is not a shot";
    EXPECT_EQ(Bullets(), 0u);
    PlayerController::Instance->SetCurrentWeaponId(1);
    QuickClick("PauseButton");
    ASSERT_TRUE(Paused());
    QuickClick("MenuButton");
    StepFrames(1);
    EXPECT_EQ(SceneManager::Instance().activeSceneName(), "MainMenu");
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
}

TEST_F(GameplayKeysAndPauseTest, LosingFocusBeforeStartShowsThePauseAloneAndGivesTheTargetBack) {
    Open("Gameplay");
    PauseController::OnApplicationFocus(false);
    ASSERT_TRUE(Paused());
    EXPECT_EQ(SceneManager::Instance().Find("TargetInfo"), nullptr) << "the target panel steps aside";
    EXPECT_NE(SceneManager::Instance().Find("PausePanel"), nullptr);
    Key(KeyCode::Return); // RESUME has the focus
    EXPECT_FALSE(Paused());
    EXPECT_NE(SceneManager::Instance().Find("StartButton"), nullptr);
    EXPECT_FALSE(GameManager::Instance->isGameStarted);
    Key(KeyCode::Return);
    EXPECT_TRUE(GameManager::Instance->isGameStarted) << "then Enter presses START";
}

TEST_F(GameplayKeysAndPauseTest, TheMainMenuAnswersTheKeyboard) {
    Open("MainMenu");
    Key(KeyCode::Tab); // from Play to Settings
    Key(KeyCode::Return);
    StepFrames(1);
    EXPECT_EQ(SceneManager::Instance().activeSceneName(), "SettingsScene");
    Frame();
    Key(KeyCode::Space); // the settings screen's one button: back to the menu
    StepFrames(1);
    EXPECT_EQ(SceneManager::Instance().activeSceneName(), "MainMenu");
}

} // namespace
