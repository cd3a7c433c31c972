/*
 * Drives the scene system through cold starts, refused names and ordinary changes, and checks its
 * history against the scene that is really active. The fixture resets the history around each test
 * and sorts logged lines into errors and other messages, so a test can compare both. A change
 * shows in two stages: the history entry is there at once, while the active scene follows after a
 * frame. Tests that look at the active scene therefore step frames first.
 */
#include "foundation/SceneSystem.h"

#include "BuildSettings.h"
#include "foundation/DebugSystem.h"
#include "platform/Application.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

namespace {

// Runs the real scene files with a fresh scene history and captures the game's log.
class SceneFlow : public EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Assets::SetRoot(ZORVANTIS_ASSETS_DIR);
        SceneSystem::Instance().ResetForTests();
        DebugSystem::Instance().lastError.clear();
        // The callback captures this fixture, so the returned id is kept and TearDown must remove
        // the listener before the fixture is destroyed.
        listener = DebugSystem::Instance().AddLineListener(
            [this](int32_t level, const std::string& message, const std::string&) {
                (level == DebugSystem::ERROR_TYPE ? gameErrors : gameInfos).push_back(message);
            });
    }
    void TearDown() override {
        DebugSystem::Instance().RemoveLineListener(listener);
        // The mode outlives a test, so it is put back here, which also happens when an assertion
        // ended the test early.
        Application::SetMode(Application::Mode::Windowed);
        SceneSystem::Instance().ResetForTests();
        EngineFixture::TearDown();
    }
    std::vector<std::string> History() const {
        std::vector<std::string> names;
        for (const auto& e : SceneSystem::Instance().stackScenes)
            names.push_back(e.sceneName.value_or("<null>"));
        return names;
    }
    int listener = 0;
    std::vector<std::string> gameErrors, gameInfos;
};

TEST_F(SceneFlow, ColdStartOnAnotherSceneGoesToLoadingFirst) {
    auto& sm = SceneManager::Instance();
    sm.LoadSceneNow("MainMenu"); // the platform opened the menu first
    EXPECT_EQ(History(), std::vector<std::string>{"Loading"});
    StepFrames(1);
    EXPECT_EQ(sm.activeSceneName(), "Loading");
    // The rule never acts again once a scene has been set.
    SceneSystem::Instance().CheckDefaultScene();
    EXPECT_EQ(History().size(), 1u);
}

TEST_F(SceneFlow, ColdStartOnLoadingDoesNothingAndLoadingMovesToTheMenu) {
    auto& sm = SceneManager::Instance();
    sm.LoadSceneNow("Loading");
    StepFrames(2);
    EXPECT_TRUE(History().empty());
    // 5.7 s times 60 is 342 frames; with the 2 frames already run the total is 352, about ten to
    // spare.
    StepFrames(350); // 5.7 s at 60 frames a second, and a little more
    EXPECT_EQ(History(), std::vector<std::string>{"MainMenu"});
    EXPECT_EQ(sm.activeSceneName(), "MainMenu");
}

TEST_F(SceneFlow, BatchModeStartsTheDedicatedServerScene) {
    // The mode has to be set before the load, because the choice of scene is made during
    // LoadSceneNow: the history is checked with no frame between.
    Application::SetMode(Application::Mode::Batch);
    auto& sm = SceneManager::Instance();
    sm.LoadSceneNow("Loading");
    EXPECT_EQ(History(), std::vector<std::string>{"Gameplay"});
    EXPECT_NE(std::find(gameInfos.begin(), gameInfos.end(), "This is dedicated server (headless mode)1."),
              gameInfos.end());
    // After the reset the next load counts as a cold start again. Batch mode is still on, but the
    // game already stands on Gameplay, so neither an entry nor a message may appear.
    SceneSystem::Instance().ResetForTests();
    gameInfos.clear();
    sm.LoadSceneNow("Gameplay");
    EXPECT_TRUE(History().empty());
    EXPECT_TRUE(gameInfos.empty());
}

TEST_F(SceneFlow, UnknownScenesAreRefusedAndNothingChanges) {
    auto& scenes = SceneSystem::Instance();
    scenes.SetScene(std::string("Gameplay14"));
    scenes.SetScene(std::nullopt);
    EXPECT_TRUE(History().empty());
    EXPECT_EQ(scenes.GetCurrentScene(), std::nullopt);
    // A refused name must not leave a load waiting, or the scene would still change on a later
    // frame.
    EXPECT_FALSE(SceneManager::Instance().hasPendingLoad());
    ASSERT_EQ(gameErrors.size(), 2u);
    EXPECT_EQ(gameErrors[0], "Scene 'Gameplay14' is not available, please add to availableScenes.");
    EXPECT_EQ(gameErrors[1], "Scene '' is not available, please add to availableScenes.");
}

TEST_F(SceneFlow, HistoryRecordsEveryChangeAndTheSceneBefore) {
    auto& scenes = SceneSystem::Instance();
    auto previous = scenes.GetPreviousScene();
    EXPECT_EQ(previous.sceneName, std::nullopt);
    EXPECT_EQ(previous.sceneTimestamp, 0);
    EXPECT_EQ(gameInfos.back(), " not has Previous Scene");
    scenes.SetScene(std::string("MainMenu"));
    scenes.SetScene(std::string("SettingsScene"));
    // Going back is a change like the others and is appended, not popped. The previous scene is
    // then SettingsScene, so going back twice would swap between the two.
    scenes.SetScene(scenes.GetPreviousScene().sceneName);
    EXPECT_EQ(History(), (std::vector<std::string>{"MainMenu", "SettingsScene", "MainMenu"}));
    EXPECT_EQ(scenes.GetPreviousScene().sceneName, std::optional<std::string>("SettingsScene"));
    EXPECT_EQ(scenes.stackScenes[1].sceneId, 2);
    EXPECT_GT(scenes.stackScenes[1].sceneTimestamp, 1700000000);
    // Three changes were asked for without a frame between them; after one frame the last one is
    // active.
    StepFrames(1);
    EXPECT_EQ(SceneManager::Instance().activeSceneName(), "MainMenu");
}

TEST_F(SceneFlow, OnlyTheThirteenLevelsAreGameplayScenes) {
    auto& scenes = SceneSystem::Instance();
    EXPECT_FALSE(scenes.isGamePlayScene());
    // GameplaySuperBoss is the telling case: it begins like a level name, so a check of the prefix
    // alone would wrongly accept it.
    const std::vector<std::pair<std::string, bool>> cases = {
        {"Gameplay", true},  {"Gameplay7", true}, {"Gameplay13", true}, {"GameplaySuperBoss", false},
        {"MainMenu", false}, {"Loading", false},  {"WinScene", false},  {"NarrationScene", false}};
    for (const auto& [name, expected] : cases) {
        scenes.SetScene(name);
        EXPECT_EQ(scenes.isGamePlayScene(), expected) << name;
    }
}

} // namespace
