#include "BuildSettings.h"
#include "e2e/RealServerFixture.h"
#include "foundation/PlatformSystem.h"
#include "foundation/SceneSystem.h"
#include "foundation/ScenesEnum.h"
#include "platform/Button.h"
#include "platform/RectTransform.h"
#include "platform/TextLabel.h"
#include "platform/Texture2D.h"
#include "platform/UIImage.h"
#include "server_api/BmInform.h"
#include "server_api/VersionInfoView.h"
#include "support/HeadlessScreenshots.h"
#include "support/ProcessState.h"

#include <gtest/gtest.h>

namespace {

// The version line and the banner against the reference server: a 200 answer there also means the
// request's fields and signature were what the server checks.
class RemoteNoticesServerTest : public RealServerFixture {
  protected:
    TextLabel* VersionLine() {
        GameObject* line = SceneManager::Instance().CreateObject("VersionInfo");
        auto* label = line->AddComponent<TextLabel>();
        line->AddComponent<VersionInfoView>();
        return label;
    }
    BmInform* Banner() {
        return SceneManager::Instance().CreateObject("InfoBanner")->AddComponent<BmInform>();
    }
    size_t Errors() const {
        size_t n = 0;
        for (const auto& [level, message] : lines)
            n += level == DebugSystem::ERROR_TYPE;
        return n;
    }
};

TEST_F(RemoteNoticesServerTest, TheServerNamesThisBuildsVersionSoTheLineShowsIt) {
    TextLabel* label = VersionLine();
    StepFrames(1);
    ASSERT_TRUE(AllDelivered());
    StepFrames(2);
    EXPECT_EQ(label->text, "ver. " + PlatformSystem::GetAppVer());
    EXPECT_EQ(Errors(), 0u);
}

TEST_F(RemoteNoticesServerTest, TheServersBannerIsShownWithItsSettingsAndItsLinkOpensOnATap) {
    BmInform* banner = Banner();
    ASSERT_TRUE(StepUntil([&] { return banner->shownTexture() != nullptr; }));
    EXPECT_EQ(banner->shownTexture()->width(), 300);
    EXPECT_EQ(banner->shownTexture()->height(), 50);
    EXPECT_TRUE(banner->clickUrl.ends_with("/?utm_source=app")) << banner->clickUrl;
    EXPECT_EQ(banner->timeReload, 60);
    EXPECT_EQ(banner->maxCountErrors, 30);
    EXPECT_EQ(banner->countErrors, 0);
    OpenedPages().clear();
    SceneManager::Instance().Find("AdBa")->GetComponent<Button>()->Click();
    EXPECT_EQ(OpenedPages(), std::vector<std::string>{banner->clickUrl});
    // The next pass a minute later asks again and is answered too.
    StepFrames(61, 1.0);
    ASSERT_TRUE(AllDelivered());
    StepFrames(2);
    EXPECT_EQ(banner->countErrors, 0);
    EXPECT_EQ(Errors(), 0u);
}

TEST_F(RemoteNoticesServerTest, WithTheServerGoneBothNoticesFailQuietlyAndTheGameGoesOn) {
    ASSERT_EQ(server.Stop(), 0);
    TextLabel* label = VersionLine();
    BmInform* banner = Banner();
    ASSERT_TRUE(StepUntil([&] { return banner->countErrors == 1; }));
    ASSERT_TRUE(StepUntil([&] {
        return DebugSystem::Instance().lastError.starts_with("Version info") ||
               LoggedStartingWith(DebugSystem::ERROR_TYPE, "Version info response error: ");
    }));
    EXPECT_EQ(label->text, "ver. " + PlatformSystem::GetAppVer());
    EXPECT_TRUE(Logged(DebugSystem::ERROR_TYPE, "ResponseLoadInfoHandler error: 30"));
    EXPECT_EQ(SceneManager::Instance().Find("AdBa"), nullptr);
    EXPECT_FALSE(banner->IsStopped());
}

// The real main menu, with the version line and the server's banner, for people to look at.
TEST_F(RemoteNoticesServerTest, TheMainMenuShowsTheVersionLineAndTheBanner) {
    HeadlessScreenshots shots;
    if (!shots.Open("notices")) GTEST_SKIP() << "no renderer";
    Assets::SetRoot(ZORVANTIS_ASSETS_DIR);
    SceneSystem::Instance().ResetForTests();
    SceneSystem::Instance().SetScene(std::string(ScenesEnum::MAIN_MENU_SCENE));
    SceneManager::Instance().ProcessPendingLoad();
    ASSERT_EQ(SceneManager::Instance().activeSceneName(), ScenesEnum::MAIN_MENU_SCENE);
    ASSERT_TRUE(StepUntil([] { return SceneManager::Instance().Find("AdBa") != nullptr; }));
    ASSERT_TRUE(AllDelivered());
    StepFrames(30);
    GameObject* version = SceneManager::Instance().Find("VersionInfo");
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(version->GetComponent<TextLabel>()->text, "ver. " + PlatformSystem::GetAppVer());
    const ScreenRect banner =
        SceneManager::Instance().Find("AdBa")->GetComponent<RectTransform>()->ScreenRectangle();
    // On the left edge, halfway down, at the banner canvas's scale (600 x 100 units).
    EXPECT_NEAR(banner.x, 0, 1);
    EXPECT_NEAR(banner.y + banner.h / 2, 360, 1);
    EXPECT_NEAR(banner.w / banner.h, 6, 0.01);
    const std::vector<uint32_t> pixels = shots.Pixels();
    // The server's picture is drawn there: its pixels are not the menu's dark background.
    const uint32_t centre = pixels[static_cast<size_t>(banner.y + banner.h / 2) * 1280 +
                                   static_cast<size_t>(banner.x + banner.w / 2)];
    EXPECT_GT(((centre >> 16) & 0xff) + ((centre >> 8) & 0xff) + (centre & 0xff), 120u) << std::hex << centre;
    EXPECT_TRUE(shots.Shot("main_menu_notices.png"));
    shots.Close();
    SceneSystem::Instance().ResetForTests();
}

} // namespace
