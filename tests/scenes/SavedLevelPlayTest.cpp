// Every screen of the game is built (none is a stand-in card), and the main menu's play button always
// leads to the saved level: each of the thirteen, its boss arena when the level was cleared up to
// its boss, and the win screen once the last boss is beaten, again on every later press.
#include "BuildSettings.h"
#include "foundation/ScenesEnum.h"
#include "persistence/ProgressSystem.h"
#include "platform/SceneManager.h"
#include "support/ReplayRun.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>

namespace {

std::string Scene() {
    return SceneManager::Instance().activeSceneName();
}

TEST(SavedLevelPlay, NoScreenOfTheGameIsAStandInCard) {
    for (const auto& scene : ScenesEnum::availableScenes) {
        std::ifstream file(std::string(ZORVANTIS_ASSETS_DIR) + "/scenes/" + std::string(scene) + ".json");
        const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        ASSERT_FALSE(text.empty()) << scene;
        for (const char* standIn : {"PlaceholderScreen", "Coming soon", "COMING SOON", "not built"})
            EXPECT_EQ(text.find(standIn), std::string::npos) << scene << " says " << standIn;
    }
}

TEST(SavedLevelPlay, PlayOpensTheSavedLevelItsBossOrTheWinScreen) {
    struct Case {
        int level, bossMark;
        const char* scene;
    };
    const Case cases[] = {
        {1, 0, "Gameplay"},
        {2, 1, "Gameplay2"},
        {7, 6, "Gameplay7"},
        {8, 7, "Gameplay8"},
        {12, 11, "Gameplay12"},
        {13, 12, "Gameplay13"},
        {13, -13, "GameplaySuperBoss"}, // the chest of 13 opened, its boss not beaten
        {14, 13, "WinScene"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        ReplayRun run;
        ProgressSystem::Instance().Level.Set(c.level);
        ProgressSystem::Instance().SuperBossLevel.Set(c.bossMark);
        // The win screen leads back to the menu, and play shows it again.
        const int rounds = c.level > 13 ? 2 : 1;
        for (int round = 0; round < rounds; ++round) {
            ASSERT_EQ(Scene(), "MainMenu") << round;
            ASSERT_TRUE(run.ClickSoon("PlayButton"));
            EXPECT_EQ(Scene(), c.scene) << round;
            for (int i = 0; i < 30; ++i) // its panels slide in
                run.Frame(nullptr);
            if (round + 1 < rounds) {
                ASSERT_TRUE(run.ClickSoon("MenuButton"));
            }
        }
    }
}

} // namespace
