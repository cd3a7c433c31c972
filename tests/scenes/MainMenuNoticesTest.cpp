/*
 * Checks that the main menu shows two things a server tells it: the message about a newer version
 * in the version line, and a banner picture at the left edge. The fixture registers both replies
 * on a local HTTP server and points the game's HTTP layer at it before the test opens the scene.
 * The test then steps frames until both have arrived, and only afterwards measures where they lie.
 */
#include "e2e/HttpTestServer.h"
#include "foundation/ApiEndPoints.h"
#include "foundation/PlatformSystem.h"
#include "foundation/ScenesEnum.h"
#include "platform/TextLabel.h"
#include "server_api/BmInform.h"
#include "server_api/HttpSystem.h"
#include "support/HeadlessScreenshots.h"
#include "support/PngBytes.h"
#include "support/RealSceneFixture.h"

#include <gtest/gtest.h>

namespace {

// The main menu's own file with a server of the test's that names a newer version.
class MainMenuNoticesTest : public RealSceneFixture {
  protected:
    void SetUp() override {
        RealSceneFixture::SetUp();
        server.Respond(ApiEndPoints::VERSION_API_URL, [](const RecordedRequest&, httplib::Response& res) {
            res.set_content(
                R"({"latest_version": "9.0.0", "latest_version_message": "Version 9.0.0 is out: please update"})",
                "application/json");
        });
        const std::string banner =
            R"({"img": ")" + PngBase64(300, 50, 0xffff2bd6) +
            R"(", "url": "https://zorvantis.example/", "isEnabled": true, "timeRefresh": 60, "maxCountErrors": 30})";
        // The handler captures the JSON by value because it runs when the menu asks for the
        // banner, after the local string of SetUp is gone.
        server.Respond(ApiEndPoints::A_API_URL, [banner](const RecordedRequest&, httplib::Response& res) {
            res.set_content(banner, "application/json");
        });
        HttpSystem::SetBaseUrl(server.baseUrl());
    }
    HttpTestServer server;
};

TEST_F(MainMenuNoticesTest, TheVersionLineShowsTheUpdateMessageAndTheBannerSitsOnTheLeftEdge) {
    HeadlessScreenshots shots;
    if (!shots.Open("main menu notices")) GTEST_SKIP() << "no renderer";
    Open(ScenesEnum::MAIN_MENU_SCENE);
    GameObject* version = SceneManager::Instance().Find("VersionInfo");
    ASSERT_NE(version, nullptr);
    auto* label = version->GetComponent<TextLabel>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text, "ver. " + PlatformSystem::GetAppVer());
    // Both conditions share one wait because the two replies can arrive in either order; measuring
    // after the first alone could look up a banner that does not exist yet.
    ASSERT_TRUE(StepUntil([&] {
        return label->text != "ver. " + PlatformSystem::GetAppVer() && SceneManager::Instance().Find("AdBa");
    }));
    EXPECT_EQ(label->text, "Version 9.0.0 is out: please update");
    const ScreenRect line = RectOf("VersionInfo");
    EXPECT_LT(line.y + line.h, RectOf("Logo").y + RectOf("Logo").h); // up in the corner, above the title
    EXPECT_LT(line.x + line.w, RectOf("Title").x + RectOf("Title").w);
    const ScreenRect banner = RectOf("AdBa");
    EXPECT_NEAR(banner.x, 0, 1);
    // Beside the menu panel, never over its buttons.
    EXPECT_LE(banner.x + banner.w, RectOf("MenuPanel").x);
    EXPECT_TRUE(shots.Shot("main_menu_update_notice.png"));
    shots.Close();
}

} // namespace
