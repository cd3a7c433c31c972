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
#include "support/FreshSaveStore.h"
#include "unit/platform/UITestSupport.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

// The real menu scenes, clicked through the real pointer path on a 1280x720 screen.
class MenuScenesTest : public UIFixture {
  protected:
    void SetUp() override {
        UIFixture::SetUp();
        // Statistics reports go to a closed port, never to a server another test runs.
        previousBaseUrl = HttpSystem::BaseUrl();
        HttpSystem::SetBaseUrl(ClosedPort::Url());
        Assets::SetRoot(ZORVANTIS_ASSETS_DIR);
        SceneSystem::Instance().ResetForTests();
        save = std::make_unique<FreshSaveStore>();
    }
    void TearDown() override {
        SceneManager::Instance().Reset();
        save.reset();
        SceneSystem::Instance().ResetForTests();
        HttpSystem::SetBaseUrl(previousBaseUrl);
        UIFixture::TearDown();
    }
    void Open(const char* scene) {
        SceneSystem::Instance().SetScene(std::string(scene));
        SceneManager::Instance().ProcessPendingLoad();
        ASSERT_EQ(SceneManager::Instance().activeSceneName(), scene);
        Frame();
    }
    static ScreenRect RectOf(const std::string& name) {
        GameObject* o = SceneManager::Instance().Find(name);
        EXPECT_NE(o, nullptr) << name;
        return o ? o->GetComponent<RectTransform>()->ScreenRectangle() : ScreenRect{};
    }
    void ClickOn(const std::string& name, float fraction = 0.5f) {
        const ScreenRect r = RectOf(name);
        Click({r.x + r.w * fraction, r.y + r.h / 2});
    }
    std::unique_ptr<FreshSaveStore> save;
    std::string previousBaseUrl;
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
    SaveSystem::Instance().SaveData(SaveSystem::SFX_VOLUME_KEY, 0.5f);
    Open("SettingsScene");
    auto* sfx = SceneManager::Instance().Find("SFXVolume")->GetComponent<Slider>();
    EXPECT_FLOAT_EQ(sfx->value(), 0.5f);
    ClickOn("MusicVolume", 0.25f);
    EXPECT_NEAR(SaveSystem::Instance().LoadData(SaveSystem::MUSIC_VOLUME_KEY, -1.0f), 0.25f, 0.01f);
    ClickOn("MenuButton");
    StepFrames(1);
    EXPECT_EQ(SceneManager::Instance().activeSceneName(), "MainMenu");
}

} // namespace
