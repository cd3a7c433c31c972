// A fresh install from its cold start, through the real input path: the loading card, the main menu
// at the frame every recorded replay expects, Play, the story (skipped with its button, or heard to
// the end), and level 1 started with its start button. A second Play goes to the level directly.
#include "BuildSettings.h"
#include "foundation/SceneSystem.h"
#include "gameplay/GameManager.h"
#include "persistence/SaveSystem.h"
#include "platform/GameObject.h"
#include "platform/InputTimeline.h"
#include "platform/SceneManager.h"
#include "platform/TextLabel.h"
#include "presentation/AudioSystem.h"
#include "support/HeadlessScreenshots.h"
#include "support/ReplayRun.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace {

const std::vector<std::string> FIRST_START = {"Loading", "MainMenu", "NarrationScene", "Gameplay"};

class FreshInstallReplay : public ::testing::Test {
  protected:
    void SetUp() override { screens.Open("fresh-install-replay"); }
    void TearDown() override { screens.Close(); }

    static InputTimeline Load(const std::string& name) {
        InputTimeline timeline;
        std::string error;
        EXPECT_TRUE(timeline.Load(std::string(ZORVANTIS_ASSETS_DIR) + "/replays/" + name + ".json", error))
            << error;
        return timeline;
    }
    // Plays `timeline` up to `frame`, noting the frame at which each scene first showed.
    void PlayUntil(ReplayRun& run, InputTimeline& timeline, int64_t frame) {
        while (run.frame() < frame) {
            const size_t seen = run.scenes().size();
            run.Frame([&](int64_t f) { timeline.Apply(f); });
            if (run.scenes().size() != seen) firstFrame[run.scenes().back()] = run.frame();
        }
    }
    static bool LevelStarted() {
        GameManager* manager = GameManager::Instance.get();
        return manager && manager->isGameStarted;
    }
    static std::string Sentence() {
        GameObject* o = SceneManager::Instance().Find("NarrationText");
        auto* label = o ? o->GetComponent<TextLabel>() : nullptr;
        return label ? label->text : "";
    }
    static bool StoryHeard() {
        return SaveSystem::Instance().LoadData<bool>(SaveSystem::NARRATION_HEARD_KEY, false);
    }

    HeadlessScreenshots screens;
    std::map<std::string, int64_t> firstFrame;
};

TEST_F(FreshInstallReplay, SkippingTheStoryLeadsToLevelOne) {
    InputTimeline timeline = Load("fresh_install_skip");
    ReplayRun run("Loading", 0, FreshSaveStore::Install::FirstStart);
    PlayUntil(run, timeline, 400);
    EXPECT_EQ(firstFrame["MainMenu"], ReplayRun::MAIN_MENU_FRAME)
        << "the menu comes when every replay expects it";
    ASSERT_EQ(SceneManager::Instance().activeSceneName(), "NarrationScene");
    EXPECT_EQ(Sentence(), "After the Great Reset, the world fell into chaos.\nCities became ruins and "
                          "professions...\n disappeared...");
    EXPECT_FALSE(StoryHeard());
    if (screens.IsOpen()) {
        EXPECT_TRUE(screens.Shot("narration_first_sentence.png"));
    }

    // The skip button (clicked at 520) leaves at once, the voice cut short.
    PlayUntil(run, timeline, 530);
    EXPECT_NEAR(firstFrame["Gameplay"], 521, 1);
    EXPECT_TRUE(StoryHeard());
    AudioSystem* audio = AudioSystem::Instance.get();
    ASSERT_NE(audio, nullptr);
    ASSERT_TRUE(audio->sfxSource);
    EXPECT_FALSE(audio->sfxSource->IsPlaying()) << "the skipped voice does not go on over the level";

    PlayUntil(run, timeline, 600);
    EXPECT_EQ(run.scenes(), FIRST_START);
    EXPECT_TRUE(LevelStarted()) << "the level's start button works after the story";
}

TEST_F(FreshInstallReplay, HearingTheWholeStoryLeadsToLevelOneAndThenPlayGoesStraightThere) {
    InputTimeline timeline = Load("fresh_install_story");
    ReplayRun run("Loading", 0, FreshSaveStore::Install::FirstStart);
    PlayUntil(run, timeline, 4200);
    EXPECT_EQ(run.scenes(), FIRST_START);
    EXPECT_TRUE(StoryHeard());
    EXPECT_TRUE(LevelStarted());
    // The seven voices, each shown for its own length, end the story about a minute after Play.
    const int64_t storyFrames = firstFrame["Gameplay"] - firstFrame["NarrationScene"];
    EXPECT_NEAR(storyFrames / 60.0, 61.5, 0.5);

    // Back to the menu and Play again: the level, no story.
    SceneSystem::Instance().SetScene(std::string("MainMenu"));
    InputTimeline again;
    std::string error;
    const int64_t at = run.frame() + 30;
    ASSERT_TRUE(again.Parse(
        R"({"events": [{"frame": )" + std::to_string(at) + R"(, "click": "PlayButton"}]})", error))
        << error;
    PlayUntil(run, again, at + 10);
    const std::vector<std::string> tail(run.scenes().end() - 2, run.scenes().end());
    EXPECT_EQ(tail, (std::vector<std::string>{"MainMenu", "Gameplay"}));
}

TEST_F(FreshInstallReplay, TheCardAndTheStoryAreFinishedScreens) {
    for (const char* scene : {"Loading", "NarrationScene"}) {
        std::ifstream file(std::string(ZORVANTIS_ASSETS_DIR) + "/scenes/" + scene + ".json");
        const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        ASSERT_FALSE(text.empty()) << scene;
        EXPECT_EQ(text.find("PlaceholderScreen"), std::string::npos) << scene;
    }
}

} // namespace
