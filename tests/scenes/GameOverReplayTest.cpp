// A recorded timeline that loses every life in level 1: the game over opens the rewards menu's
// leaderboard with the lost game's title, and its ways on: play again (the level anew, with five
// lives), or closing the board, which leaves the game-over panel with the way back to the main menu.
#include "BuildSettings.h"
#include "gameplay/GameManager.h"
#include "gameplay/PauseController.h"
#include "persistence/ProgressSystem.h"
#include "platform/GameObject.h"
#include "platform/InputTimeline.h"
#include "platform/SceneManager.h"
#include "platform/TextLabel.h"
#include "support/HeadlessScreenshots.h"
#include "support/ReplayRun.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// The timeline's last life goes well before this frame; it clicks play again at 2200.
constexpr int64_t GAME_OVER_BY = 2190;
constexpr int64_t TIMELINE_END = 2310;

class GameOverReplay : public ::testing::Test {
  protected:
    void SetUp() override {
        screens.Open("game-over-replay");
        std::string error;
        ASSERT_TRUE(timeline.Load(std::string(ZORVANTIS_ASSETS_DIR) + "/replays/gameover.json", error))
            << error;
    }
    void TearDown() override { screens.Close(); }
    // Plays the timeline up to `frame`, counting the times play started (once per attempt).
    void PlayUntil(ReplayRun& run, int64_t frame) {
        while (run.frame() < frame) {
            run.Frame([&](int64_t f) { timeline.Apply(f); });
            GameManager* manager = GameManager::Instance.get();
            const bool playing = manager && manager->isGameStarted;
            starts += playing && !wasPlaying ? 1 : 0;
            wasPlaying = playing;
        }
    }
    static GameObject* GameOverPanel() {
        return SceneManager::Instance().Find(GameManager::GAME_OVER_PANEL, true);
    }
    static GameObject* Board() { return SceneManager::Instance().Find("LeadersContainer", true); }
    static std::string BoardTitle() {
        GameObject* title = SceneManager::Instance().Find("LeaderDescription", true);
        auto* label = title ? title->GetComponentInChildren<TextLabel>(true) : nullptr;
        return label ? label->text : "";
    }
    void Click(ReplayRun& run, const std::string& name) {
        InputTimeline click;
        std::string error;
        const int64_t at = run.frame() + 5;
        ASSERT_TRUE(click.Parse(
            R"({"events": [{"frame": )" + std::to_string(at) + R"(, "click": ")" + name + R"("}]})", error))
            << error;
        while (run.frame() < at + 5)
            run.Frame([&](int64_t f) { click.Apply(f); });
    }
    // Runs up to the game over and checks what the player sees there.
    void ReachGameOver(ReplayRun& run) {
        PlayUntil(run, GAME_OVER_BY);
        ASSERT_EQ(SceneManager::Instance().activeSceneName(), "Gameplay");
        GameManager* manager = GameManager::Instance.get();
        ASSERT_NE(manager, nullptr);
        EXPECT_TRUE(manager->isGameOver);
        EXPECT_FALSE(manager->isGameStarted);
        EXPECT_EQ(ProgressSystem::Instance().Health.Get(), 0);
        EXPECT_EQ(starts, 4) << "three falls with lives left, each loading the level again, then the last";
        ASSERT_NE(Board(), nullptr);
        EXPECT_TRUE(Board()->activeInHierarchy());
        EXPECT_EQ(BoardTitle(), "You lost... Try again!");
        ASSERT_NE(GameOverPanel(), nullptr);
        EXPECT_FALSE(GameOverPanel()->activeInHierarchy()) << "the board takes the game-over panel's place";
        if (screens.IsOpen()) {
            EXPECT_TRUE(screens.Shot("game_over_leaderboard.png"));
        }
    }

    HeadlessScreenshots screens;
    InputTimeline timeline;
    bool wasPlaying = false;
    int starts = 0;
};

TEST_F(GameOverReplay, PlayAgainStartsTheLevelAnewWithFiveLives) {
    ReplayRun run;
    ReachGameOver(run);
    const int before = starts;
    PlayUntil(run, TIMELINE_END);
    EXPECT_EQ(SceneManager::Instance().activeSceneName(), "Gameplay");
    EXPECT_EQ(starts, before + 1) << "play again loads the level once and it starts";
    GameManager* manager = GameManager::Instance.get();
    ASSERT_NE(manager, nullptr);
    EXPECT_TRUE(manager->isGameStarted) << "the start button works again";
    EXPECT_FALSE(manager->isGameOver);
    EXPECT_EQ(ProgressSystem::Instance().Health.Get(), 5);
    ASSERT_NE(GameOverPanel(), nullptr);
    EXPECT_FALSE(GameOverPanel()->activeInHierarchy());
    ASSERT_NE(Board(), nullptr);
    EXPECT_FALSE(Board()->activeInHierarchy());
    EXPECT_EQ(run.lowestHealth(), 0);
}

TEST_F(GameOverReplay, ClosingTheBoardLeavesTheWayBackToTheMainMenu) {
    ReplayRun run;
    ReachGameOver(run);
    Click(run, "SelfCloseLeaderButton");
    EXPECT_FALSE(Board()->activeInHierarchy());
    EXPECT_TRUE(GameOverPanel()->activeInHierarchy()) << "a lost level keeps its ways on";
    // The panel's menu button (the pause panel's, of the same name, is hidden).
    Click(run, "MenuButton");
    EXPECT_EQ(SceneManager::Instance().activeSceneName(), "MainMenu");
}

TEST_F(GameOverReplay, APauseOverTheGameOverHidesItUntilTheResume) {
    ReplayRun run;
    ReachGameOver(run);
    GameObject* pausePanel = SceneManager::Instance().Find("PausePanel", true);
    ASSERT_NE(pausePanel, nullptr);
    // The window loses focus on the game-over screen: one panel at a time, and the way on comes back.
    PauseController::OnApplicationFocus(false);
    EXPECT_TRUE(pausePanel->activeInHierarchy());
    EXPECT_FALSE(Board()->activeInHierarchy()) << "the two panels must not lie over each other";
    ASSERT_NE(PauseController::Instance.get(), nullptr);
    PauseController::Instance->ResumePauseHandler();
    EXPECT_FALSE(pausePanel->activeInHierarchy());
    EXPECT_TRUE(Board()->activeInHierarchy());
}

} // namespace
