// The recorded level-1 timeline played back through the real game from the main menu: every flash,
// the chest, the boss fight and level 2, with the player alive; screenshots of the run on the way.
#include "BuildSettings.h"
#include "gameplay/ChestController.h"
#include "gameplay/GameManager.h"
#include "persistence/ProgressSystem.h"
#include "platform/Application.h"
#include "platform/GameObject.h"
#include "platform/Http.h"
#include "platform/InputTimeline.h"
#include "platform/SceneManager.h"
#include "server_api/HttpSystem.h"
#include "support/HeadlessScreenshots.h"
#include "support/ReplayRun.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

constexpr int32_t LEVEL1_FLASHES = 28;
// Far more than the recording needs; a replay that strays must still end.
constexpr int64_t FRAME_LIMIT = ReplayRun::MAIN_MENU_FRAME + 60 * 60 * 4;
constexpr int64_t MIDDLE_OF_LEVEL_FLASHES = 14;
// Frames into the boss arena before its first fans are in the air.
constexpr int64_t BOSS_SHOT_AGE = 240;

class Level1Replay : public ::testing::Test {
  protected:
    void SetUp() override { screens.Open("level1-replay"); }
    void TearDown() override {
        screens.Close();
        // The run's statistics reports neither count against later tests nor stay on their way.
        HttpSystem::ResetRateLimit();
        HttpClient::Instance().AbortAll();
    }
    void Shot(const std::string& name) {
        if (!screens.IsOpen()) return;
        EXPECT_TRUE(screens.Shot(name));
    }
    HeadlessScreenshots screens;
};

TEST_F(Level1Replay, RecordedTimelineClearsLevelOneAndTheBoss) {
    InputTimeline timeline;
    std::string error;
    ASSERT_TRUE(timeline.Load(std::string(ZORVANTIS_ASSETS_DIR) + "/replays/level1.json", error)) << error;

    ReplayRun run;
    int fewestFlashesLeft = LEVEL1_FLASHES;
    bool chestOpened = false, middleShot = false, alertShot = false, bossShot = false;
    int64_t bossFrom = -1;
    // The boss falls some time after the last shot, so the run goes on past the timeline's end.
    while (run.frame() < FRAME_LIMIT && SceneManager::Instance().activeSceneName() != "Gameplay2") {
        run.Frame([&](int64_t frame) { timeline.Apply(frame); });
        const std::string& scene = SceneManager::Instance().activeSceneName();
        if (scene == "Gameplay") {
            if (GameManager* manager = GameManager::Instance.get(); manager && manager->isGameStarted)
                fewestFlashesLeft = std::min(fewestFlashesLeft, manager->GetCurrentFlashes());
            if (GameObject* chest = SceneManager::Instance().FindWithTag("Chest"))
                if (auto* c = chest->GetComponent<ChestController>()) chestOpened |= c->isOpened;
            if (!middleShot && fewestFlashesLeft <= MIDDLE_OF_LEVEL_FLASHES) {
                Shot("replay_level1_middle.png");
                middleShot = true;
            }
            GameObject* alert = SceneManager::Instance().Find("ChestAlert");
            if (!alertShot && alert && alert->activeInHierarchy()) {
                Shot("replay_level1_chest_alert.png");
                alertShot = true;
            }
        }
        if (scene == "GameplaySuperBoss") {
            if (bossFrom < 0) bossFrom = run.frame();
            if (!bossShot && run.frame() - bossFrom == BOSS_SHOT_AGE) {
                Shot("replay_boss_fight.png");
                bossShot = true;
            }
        }
    }

    const std::vector<std::string> expected = {"MainMenu", "Gameplay", "GameplaySuperBoss", "Gameplay2"};
    EXPECT_EQ(run.scenes(), expected);
    EXPECT_TRUE(chestOpened);
    EXPECT_EQ(fewestFlashesLeft, 0);
    EXPECT_GE(ProgressSystem::Instance().Score.Get(), LEVEL1_FLASHES);
    EXPECT_EQ(ProgressSystem::Instance().Level.Get(), 2);
    EXPECT_EQ(ProgressSystem::Instance().SuperBossLevel.Get(), 1);
    EXPECT_GT(run.lowestHealth(), 0);
    EXPECT_GT(ProgressSystem::Instance().Health.Get(), 0);
    EXPECT_TRUE(middleShot);
    EXPECT_TRUE(bossShot);
}

} // namespace
