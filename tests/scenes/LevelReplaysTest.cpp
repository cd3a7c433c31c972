// The recorded timeline of each designed level, played back through the real game from a save at that
// level (level 1 from a fresh one): from the main menu's play button and the level's start button through
// every flash, the chest and the boss fight into the next level, with the player alive; screenshots
// of the middle of the level and of the boss arena on the way.
#include "BuildSettings.h"
#include "foundation/ScenesEnum.h"
#include "gameplay/ChestController.h"
#include "gameplay/GameManager.h"
#include "persistence/ProgressSystem.h"
#include "platform/GameObject.h"
#include "platform/Http.h"
#include "platform/InputTimeline.h"
#include "platform/SceneManager.h"
#include "server_api/HttpSystem.h"
#include "support/BuiltLevels.h"
#include "support/HeadlessScreenshots.h"
#include "support/ReplayRun.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

// Far more than a recording needs; a replay that strays must still end.
constexpr int64_t FRAME_LIMIT = ReplayRun::MAIN_MENU_FRAME + 60 * 60 * 6;
// Frames into the boss arena before its first fans are in the air.
constexpr int64_t BOSS_SHOT_AGE = 240;

class LevelReplays : public ::testing::TestWithParam<int> {
  protected:
    void SetUp() override { screens.Open("level-replay"); }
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

TEST_P(LevelReplays, RecordedTimelineClearsTheLevelAndItsBoss) {
    const int level = GetParam();
    const std::string name = "level" + std::to_string(level);
    const std::string scene(ScenesEnum::gameplayScenes.at(static_cast<size_t>(level - 1)));
    const std::string next = SceneAfterLevel(level);
    InputTimeline timeline;
    std::string error;
    ASSERT_TRUE(timeline.Load(std::string(ZORVANTIS_ASSETS_DIR) + "/replays/" + name + ".json", error))
        << error;

    ReplayRun run;
    ReplayRun::SaveAtLevel(level);
    int startFlashes = -1, fewestFlashesLeft = 1 << 30;
    bool chestOpened = false, middleShot = false, bossShot = false;
    int64_t bossFrom = -1;
    // The boss falls some time after the last shot, so the run goes on past the timeline's end.
    while (run.frame() < FRAME_LIMIT && SceneManager::Instance().activeSceneName() != next) {
        run.Frame([&](int64_t frame) { timeline.Apply(frame); });
        const std::string& active = SceneManager::Instance().activeSceneName();
        if (active == scene) {
            if (GameManager* manager = GameManager::Instance.get(); manager && manager->isGameStarted) {
                if (startFlashes < 0) startFlashes = manager->GetCurrentFlashes();
                fewestFlashesLeft = std::min(fewestFlashesLeft, manager->GetCurrentFlashes());
            }
            if (GameObject* chest = SceneManager::Instance().FindWithTag("Chest"))
                if (auto* c = chest->GetComponent<ChestController>()) chestOpened |= c->isOpened;
            if (!middleShot && startFlashes > 0 && fewestFlashesLeft <= startFlashes / 2) {
                Shot("replay_" + name + "_middle.png");
                middleShot = true;
            }
        }
        if (active == "GameplaySuperBoss") {
            if (bossFrom < 0) bossFrom = run.frame();
            if (!bossShot && run.frame() - bossFrom == BOSS_SHOT_AGE) {
                Shot("replay_" + name + "_boss.png");
                bossShot = true;
            }
        }
    }

    const std::vector<std::string> expected = {"MainMenu", scene, "GameplaySuperBoss", next};
    EXPECT_EQ(run.scenes(), expected);
    EXPECT_TRUE(chestOpened);
    EXPECT_GE(startFlashes, 25);
    EXPECT_EQ(fewestFlashesLeft, 0);
    EXPECT_GE(ProgressSystem::Instance().Score.Get(), startFlashes);
    EXPECT_EQ(ProgressSystem::Instance().Level.Get(), level + 1);
    EXPECT_EQ(ProgressSystem::Instance().SuperBossLevel.Get(), level);
    EXPECT_GT(run.lowestHealth(), 0);
    EXPECT_TRUE(middleShot);
    EXPECT_TRUE(bossShot);
}

INSTANTIATE_TEST_SUITE_P(Designed, LevelReplays, ::testing::ValuesIn(DesignedLevels()),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Level" + std::to_string(info.param);
                         });

} // namespace
