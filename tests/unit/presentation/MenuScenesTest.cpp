/*
 * Opens the main menu and settings scenes, clicks named objects at their place on the screen and
 * checks what follows: logged links, the active scene, the score or the saved volume. Because a
 * click is a screen point and not a call on the button, an object covered by another one does not
 * get it. Scene changes are checked one frame after the click.
 */
#include "BuildSettings.h"
#include "foundation/ApiEndPoints.h"
#include "foundation/SceneSystem.h"
#include "persistence/ProgressSystem.h"
#include "persistence/SaveSystem.h"
#include "platform/Button.h"
#include "platform/Slider.h"
#include "presentation/ModalDialogManager.h"
#include "server_api/HttpSystem.h"
#include "support/ClosedPort.h"
#include "support/RealSceneFixture.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

// The real menu scenes, clicked through the real pointer path on a 1280x720 screen.
class MenuScenesTest : public RealSceneFixture {
  protected:
    // The fraction runs from the left edge (0) to the right edge (1), at half height. On a slider
    // it picks the value: 0.25 on one 400 wide starting at x 100 clicks x 200.
    void ClickOn(const std::string& name, float fraction = 0.5f) {
        const ScreenRect r = RectOf(name);
        Click({r.x + r.w * fraction, r.y + r.h / 2});
    }
};

TEST_F(MenuScenesTest, MainMenuButtonsAnswerRealClicks) {
    Open("MainMenu");
    for (const char* link : {"TermsOfServiceLink", "PrivacyPolicyLink", "VisitOurSiteButton"})
        ClickOn(link);
    const std::string site = ApiEndPoints::SITE_URL;
    for (const std::string& url : {site + "/info/terms-of-service?utm_source=app",
                                   site + "/info/privacy-policy?utm_source=app", site + "?utm_source=app"})
        EXPECT_NE(std::find(infos.begin(), infos.end(), "Opening " + url), infos.end()) << url;

    ClickOn("SettingsButton");
    StepFrames(1);
    EXPECT_EQ(SceneManager::Instance().activeSceneName(), "SettingsScene");
}

TEST_F(MenuScenesTest, ResetAsksFirstAndTheDialogCoversTheMenu) {
    Open("MainMenu");
    // Not zero, so that a kept score (7) and a reset one (0) can be told apart.
    ProgressSystem::Instance().Score.Set(7);
    ClickOn("ResetButton");
    GameObject* panel = SceneManager::Instance().Find("ModalPanel", true);
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->activeSelf());
    ClickOn("ExitButton"); // under the dimming panel: not reachable
    EXPECT_FALSE(Application::quitRequested());
    ClickOn("CancelButton");
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(ProgressSystem::Instance().Score.Get(), 7);

    ClickOn("ResetButton");
    ClickOn("OKButton");
    EXPECT_EQ(ProgressSystem::Instance().Score.Get(), 0);
}

TEST_F(MenuScenesTest, SettingsSlidersSaveTheVolumeAndMenuButtonGoesBack) {
    // Saved before the scene opens, because the slider takes its starting value from the save.
    SaveSystem::Instance().SaveData(SaveSystem::SFX_VOLUME_KEY, 0.5f);
    Open("SettingsScene");
    auto* sfx = SceneManager::Instance().Find("SFXVolume")->GetComponent<Slider>();
    EXPECT_FLOAT_EQ(sfx->value(), 0.5f);
    ClickOn("MusicVolume", 0.25f);
    // The default of -1 is no volume, so the check fails if the click saved nothing.
    EXPECT_NEAR(SaveSystem::Instance().LoadData(SaveSystem::MUSIC_VOLUME_KEY, -1.0f), 0.25f, 0.01f);
    ClickOn("MenuButton");
    StepFrames(1);
    EXPECT_EQ(SceneManager::Instance().activeSceneName(), "MainMenu");
}

} // namespace
