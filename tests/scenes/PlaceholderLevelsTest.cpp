// Levels 2 to 13 and the screens around them that are not built yet (win, lose, sign-in, bonuses,
// sharing) each say so and lead back to the main menu, so no way into them strands the player.
#include "gameplay/GameManager.h"
#include "persistence/ProgressSystem.h"
#include "platform/GameObject.h"
#include "platform/InputTimeline.h"
#include "platform/SceneManager.h"
#include "platform/TextLabel.h"
#include "support/BuiltLevels.h"
#include "support/ReplayRun.h"

#include <gtest/gtest.h>
#include <map>
#include <string>

namespace {

bool IsBuilt(int level) {
    for (const BuiltLevel& built : BuiltLevels())
        if (built.level == level) return true;
    return false;
}

class PlaceholderLevels : public ::testing::Test {
  protected:
    // Clicks the named UI object a few frames from now and lets the scene change happen.
    static void Click(ReplayRun& run, const std::string& name) {
        InputTimeline click;
        std::string error;
        const int64_t at = run.frame() + 3;
        ASSERT_TRUE(click.Parse(
            R"({"events": [{"frame": )" + std::to_string(at) + R"(, "click": ")" + name + R"("}]})", error))
            << error;
        while (run.frame() < at + 3)
            run.Frame([&](int64_t f) { click.Apply(f); });
    }
    static std::string Scene() { return SceneManager::Instance().activeSceneName(); }
};

TEST_F(PlaceholderLevels, EveryPlaceholderNamesItselfAndLeadsBackToTheMenu) {
    // The screens around the levels that are not built yet either.
    std::map<std::string, std::string> titles = {{"WinScene", "YOU WIN"},
                                                 {"LoseScene", "GAME OVER"},
                                                 {"BonusScene", "BONUSES"},
                                                 {"ShareScene", "SHARE"}};
    for (int n = 2; n <= 13; ++n)
        if (!IsBuilt(n)) titles["Gameplay" + std::to_string(n)] = "LEVEL " + std::to_string(n);
    for (const auto& [scene, expected] : titles) {
        ReplayRun run(scene, 0);
        ASSERT_EQ(Scene(), scene);
        GameObject* title = SceneManager::Instance().Find("Title");
        ASSERT_NE(title, nullptr) << scene;
        const std::string text = title->GetComponent<TextLabel>()->text;
        EXPECT_EQ(text, expected) << scene;
        GameObject* menu = SceneManager::Instance().Find("MenuButton");
        ASSERT_NE(menu, nullptr) << scene;
        Click(run, "MenuButton");
        EXPECT_EQ(Scene(), "MainMenu") << scene;
    }
}

TEST_F(PlaceholderLevels, PastTheBuiltLevelsPlayAndMenuAlwaysLeadSomewhere) {
    int first = 2;
    while (IsBuilt(first))
        ++first;
    ASSERT_LE(first, 13);
    ReplayRun run;
    ReplayRun::SaveAtLevel(first);
    for (int round = 0; round < 2; ++round) {
        Click(run, "PlayButton");
        EXPECT_EQ(Scene(), "Gameplay" + std::to_string(first)) << round;
        Click(run, "MenuButton");
        EXPECT_EQ(Scene(), "MainMenu") << round;
    }
}

} // namespace
