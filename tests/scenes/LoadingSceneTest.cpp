// The real loading scene from a cold start: the intro music, the emblem's turn, the logo's one step
// at 4 s, the tagline typed under it, and the main menu with its music at 5.7 s, not a frame before.
#include "platform/GameObject.h"
#include "platform/SceneManager.h"
#include "platform/TextLabel.h"
#include "platform/Time.h"
#include "presentation/AudioSystem.h"
#include "support/HeadlessScreenshots.h"
#include "support/RealSceneFixture.h"

#include <gtest/gtest.h>
#include <string>

namespace {

class LoadingScene : public RealSceneFixture {
  protected:
    static GameObject* Object(const char* name) { return SceneManager::Instance().Find(name, true); }
    static std::string Music() {
        AudioSystem* audio = AudioSystem::Instance.get();
        if (!audio || !audio->musicSource || !audio->musicSource->IsPlaying() || !audio->musicSource->clip())
            return "";
        return audio->musicSource->clip()->name();
    }
    // Steps until the main menu is up, checking the card frame by frame on the way.
    void RunToMenu() {
        for (int frame = 1; frame < 400 && SceneManager::Instance().activeSceneName() == "Loading"; ++frame) {
            lastLoadingTime = Time::time();
            GameObject* logo = Object("Logo");
            ASSERT_NE(logo, nullptr);
            logoScales.push_back(logo->transform.localScale().x);
            lastShapeAngle = Object("ShapeImage")->transform.localEulerAngles().z;
            Frame();
        }
    }
    std::vector<float> logoScales;
    float lastShapeAngle = 0;
    double lastLoadingTime = 0;
};

TEST_F(LoadingScene, TheCardTurnsGrowsOnceAndHandsOverToTheMenuAtFiveSevenSeconds) {
    Open("Loading");
    EXPECT_EQ(Music(), "Intro");
    RunToMenu();
    ASSERT_EQ(SceneManager::Instance().activeSceneName(), "MainMenu");
    EXPECT_EQ(Music(), "Menu") << "the menu's music comes with the menu";
    EXPECT_LT(lastLoadingTime, 5.7) << "still loading until 5.7 s";
    EXPECT_GE(lastLoadingTime + 1.0 / 60, 5.7 - 1e-4) << "and not a frame longer";
    EXPECT_NEAR(lastShapeAngle, 228, 1.0) << "40 degrees a second for 5.7 s";
    // The logo steps from 1 to 1.5 once, at 4 s (frame 240), and stays there.
    ASSERT_GT(logoScales.size(), 300u);
    int steps = 0;
    for (size_t i = 1; i < logoScales.size(); ++i)
        if (logoScales[i] != logoScales[i - 1]) {
            ++steps;
            EXPECT_NEAR(i / 60.0, 4.0, 2.0 / 60) << "the step comes at 4 s";
        }
    EXPECT_EQ(steps, 1);
    EXPECT_FLOAT_EQ(logoScales.front(), 1.0f);
    EXPECT_FLOAT_EQ(logoScales.back(), 1.5f);
}

TEST_F(LoadingScene, TheTaglineIsTypedWhenTheLogoGrows) {
    Open("Loading");
    GameObject* tagline = Object("LevelTargetText");
    ASSERT_NE(tagline, nullptr);
    EXPECT_FALSE(tagline->activeInHierarchy());
    StepFrames(60 * 4 + 10);
    EXPECT_TRUE(tagline->activeInHierarchy());
    EXPECT_TRUE(Object("targetBg")->activeInHierarchy());
    const std::string typing = tagline->GetComponent<TextLabel>()->text;
    EXPECT_EQ(typing.back(), '_');
    StepFrames(80);
    EXPECT_EQ(tagline->GetComponent<TextLabel>()->text, "> POWERING UP THE CIRCUIT_");
}

TEST_F(LoadingScene, ScreenshotsOfTheCardShowTheEmblemAndTheWordMark) {
    HeadlessScreenshots screens;
    if (!screens.Open("loading")) {
        GTEST_SKIP() << "no headless renderer";
    }
    Open("Loading");
    StepFrames(59);
    // The word mark's cyan and the emblem's magenta orbits are on screen, over a dark board.
    auto Count = [](const std::vector<uint32_t>& pixels, auto test) {
        int n = 0;
        for (uint32_t p : pixels)
            n += test((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF) ? 1 : 0;
        return n;
    };
    const std::vector<uint32_t> pixels = screens.Pixels();
    EXPECT_GT(Count(pixels, [](uint32_t r, uint32_t g, uint32_t b) { return r < 120 && g > 180 && b > 180; }),
              4000);
    EXPECT_GT(Count(pixels, [](uint32_t r, uint32_t g, uint32_t b) { return r > 180 && g < 120 && b > 150; }),
              300);
    EXPECT_GT(Count(pixels, [](uint32_t r, uint32_t g, uint32_t b) { return r + g + b < 90; }),
              1280 * 720 / 2);
    EXPECT_TRUE(screens.Shot("loading_1s.png"));
    StepFrames(60 * 4);
    EXPECT_TRUE(screens.Shot("loading_after_logo_step.png"));
    screens.Close();
}

} // namespace
