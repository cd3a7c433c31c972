// The whole game from a cold start on a fresh install, played by one recorded timeline
// (assets/replays/game.json, written by zv_record_game): the loading screen, the main menu, the story
// told in full, every level with its chest and boss, and the win screen counting the results up.
#include "BuildSettings.h"
#include "gameplay/ChestController.h"
#include "persistence/ProgressSystem.h"
#include "platform/GameObject.h"
#include "platform/InputTimeline.h"
#include "platform/SceneManager.h"
#include "platform/TextLabel.h"
#include "support/BuiltLevels.h"
#include "support/ReplayRun.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <set>
#include <string>

namespace {

// Thirteen levels of at most six minutes each.
constexpr int64_t FRAME_LIMIT = 60 * 60 * 6 * 13;
// The count-up lasts two seconds.
constexpr int64_t COUNT_FRAMES = 120;

std::string LabelText(const char* name) {
    GameObject* o = SceneManager::Instance().Find(name);
    auto* label = o ? o->GetComponent<TextLabel>() : nullptr;
    return label ? label->text : "";
}

TEST(WholeGameReplay, FromAColdStartThroughEveryLevelAndBossToTheWinScreen) {
    InputTimeline timeline;
    std::string error;
    ASSERT_TRUE(timeline.Load(std::string(ZORVANTIS_ASSETS_DIR) + "/replays/game.json", error)) << error;

    ReplayRun run("Loading", 0, FreshSaveStore::Install::FirstStart);
    std::set<std::string> chestsOpened;
    while (run.frame() < FRAME_LIMIT && SceneManager::Instance().activeSceneName() != "WinScene") {
        run.Frame([&](int64_t frame) { timeline.Apply(frame); });
        const std::string& scene = SceneManager::Instance().activeSceneName();
        if (scene.starts_with("Gameplay") && scene != "GameplaySuperBoss")
            if (GameObject* chest = SceneManager::Instance().FindWithTag("Chest"))
                if (auto* c = chest->GetComponent<ChestController>(); c && c->isOpened)
                    chestsOpened.insert(scene);
    }
    ASSERT_EQ(SceneManager::Instance().activeSceneName(), "WinScene") << "after " << run.frame() << " frames";

    // Every level in order, each left through its boss arena; a boss fight lost on the way is fought
    // again from the main menu.
    const std::vector<std::string>& shown = run.scenes();
    ASSERT_GE(shown.size(), 4u);
    EXPECT_EQ(shown[0], "Loading");
    EXPECT_EQ(shown[1], "MainMenu");
    EXPECT_EQ(shown[2], "NarrationScene") << "a fresh install hears the story before its first level";
    EXPECT_EQ(shown[3], "Gameplay");
    std::vector<std::string> levels;
    for (const std::string& scene : shown)
        if (scene.starts_with("Gameplay") && scene != "GameplaySuperBoss") levels.push_back(scene);
    std::vector<std::string> expected = {"Gameplay"};
    for (int level = 2; level <= 13; ++level)
        expected.push_back("Gameplay" + std::to_string(level));
    EXPECT_EQ(levels, expected);
    for (size_t i = 0; i + 1 < shown.size(); ++i) {
        if (shown[i].starts_with("Gameplay") && shown[i] != "GameplaySuperBoss") {
            EXPECT_EQ(shown[i + 1], "GameplaySuperBoss") << shown[i] << " ends at its chest";
        }
    }
    EXPECT_EQ(chestsOpened.size(), 13u);
    EXPECT_EQ(ProgressSystem::Instance().Level.Get(), 14);
    EXPECT_EQ(ProgressSystem::Instance().SuperBossLevel.Get(), 13);

    // The win screen counts the results up from what was last shown, and ends on them.
    const int32_t score = ProgressSystem::Instance().Score.Get();
    ASSERT_GT(score, 13 * 25) << "every level's flashes";
    for (int i = 0; i < COUNT_FRAMES / 2; ++i)
        run.Frame(nullptr);
    const int counting = std::stoi("0" + LabelText("ScoreValue"));
    EXPECT_GT(counting, 0);
    EXPECT_LT(counting, score) << "halfway through the count";
    for (int i = 0; i < COUNT_FRAMES; ++i)
        run.Frame(nullptr);
    EXPECT_EQ(LabelText("ScoreValue"), std::to_string(score));
    EXPECT_EQ(LabelText("LevelValue"), "14");
    EXPECT_EQ(SceneManager::Instance().activeSceneName(), "WinScene");
}

} // namespace
