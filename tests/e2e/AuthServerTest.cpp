// The sign-in screen against the reference server, played as a player would: from the main menu's
// account button, typed fields, clicks and keys, the confirmation link the server logs opened, and
// back on the main menu signed in.
#include "e2e/HttpTestServer.h"
#include "e2e/ServerDatabase.h"
#include "foundation/SceneObjectNamesEnum.h"
#include "foundation/ScenesEnum.h"
#include "persistence/SaveSystem.h"
#include "platform/InputField.h"
#include "platform/NetworkReachability.h"
#include "platform/TextLabel.h"
#include "platform/Toggle.h"
#include "server_api/HttpSystem.h"
#include "support/RealSceneFixture.h"
#include "support/ServerProcess.h"

#include <gtest/gtest.h>
#include <regex>

namespace {

using N = AuthNamesEnum;

constexpr const char* NAME = "Rita Volt";
constexpr const char* EMAIL = "rita@example.com";
constexpr const char* PASSWORD = "resistor42";

class AuthServerTest : public RealSceneFixture {
  protected:
    void SetUp() override {
        RealSceneFixture::SetUp();
        NetworkReachability::SetOverride(NetworkReachability::Kind::ViaLocalNetwork);
        HttpSystem::ResetRateLimit();
        HttpSystem::SetBaseUrl(server.BaseUrl());
    }
    void TearDown() override {
        HttpClient::Instance().AbortAll();
        HttpSystem::SetBaseUrl(ApiEndPoints::API_SITE_URL);
        NetworkReachability::SetOverride(std::nullopt);
        RealSceneFixture::TearDown();
    }

    static GameObject* Object(const char* name) { return SceneManager::Instance().Find(name, true); }
    static std::string LabelOf(const char* name) {
        return Object(name)->GetComponentInChildren<TextLabel>(true)->text;
    }
    static Vec2 CentreOf(const std::string& name) {
        const ScreenRect r = RectOf(name);
        return {r.x + r.w / 2, r.y + r.h / 2};
    }
    static std::string Scene() { return SceneManager::Instance().activeSceneName(); }
    // A click that may change the scene: the load happens at the end of the frame, as in the game.
    void ClickOn(const char* name) {
        Click(CentreOf(name));
        SceneManager::Instance().ProcessPendingLoad();
    }
    void Type(const std::string& text) { Frame({PlatformEvent::Text(text)}); }
    void Key(const char* key) { Frame({PlatformEvent::Key(key, true), PlatformEvent::Key(key, false)}); }
    // Waits for the screen's message line to say something, and gives it.
    std::string AwaitMessage() {
        TextLabel* message = Object(N::COMMON_MESSAGE)->GetComponent<TextLabel>();
        EXPECT_TRUE(StepUntil([&] { return !message->text.empty(); })) << "no answer shown";
        const std::string text = message->text;
        message->text.clear();
        return text;
    }
    // The 2-second wait after a success, then the scene change it asks for.
    void AwaitReturn() {
        ASSERT_TRUE(StepUntil([&] {
            SceneManager::Instance().ProcessPendingLoad();
            return Scene() == ScenesEnum::MAIN_MENU_SCENE;
        }));
        Frame();
    }

    ServerProcess server;
};

TEST_F(AuthServerTest, RegisterConfirmThroughTheLoggedLinkThenLogIn) {
    Open(ScenesEnum::MAIN_MENU_SCENE);
    EXPECT_EQ(LabelOf(N::ACCOUNT_BUTTON), "Log in / Sign up");
    ClickOn(N::ACCOUNT_BUTTON);
    ASSERT_EQ(Scene(), ScenesEnum::AUTH_SCENE);
    Frame();

    // Sign-up, typed field by field with Tab in between; the agreement is forgotten at first.
    ClickOn(N::REGISTER_BUTTON);
    ClickOn(N::EMAIL_INPUT_FIELD);
    Type(EMAIL);
    Key("Tab");
    Type(PASSWORD);
    Key("Tab");
    Type(NAME);
    Key("Return");
    EXPECT_EQ(AwaitMessage(), "Please accept the terms of service and the privacy policy");
    ClickOn(N::IS_AGREE_INPUT_FIELD);
    ASSERT_TRUE(Object(N::IS_AGREE_INPUT_FIELD)->GetComponent<Toggle>()->IsOn());
    ClickOn(N::SUBMIT_AUTH_BUTTON);
    EXPECT_EQ(AwaitMessage(), std::string("Welcome, ") + NAME + "! We sent a confirmation link to " + EMAIL);
    EXPECT_FALSE(Object(N::SUBMIT_AUTH_BUTTON)->activeInHierarchy());
    AwaitReturn();
    EXPECT_EQ(LabelOf(N::ACCOUNT_BUTTON), std::string("Signed in: ") + NAME);

    // The link the server logged confirms the address.
    const std::string line = server.WaitForLogLine(std::string("confirmation link for ") + EMAIL);
    std::smatch link;
    ASSERT_TRUE(std::regex_search(line, link, std::regex("(https?://[^/ ]+)(/confirm-email/[0-9a-f]{64})")))
        << line;
    EXPECT_EQ(link[1].str(), server.BaseUrl());
    EXPECT_EQ(QueryRows(server.DatabaseTarget(), "SELECT is_confirmed FROM accounts"),
              (std::vector<DatabaseRow>{{"0"}}));
    ServerClient browser(server.BaseUrl());
    EXPECT_EQ(browser.Send("GET", link[2].str(), "", "").status, 200);
    EXPECT_EQ(QueryRows(server.DatabaseTarget(), "SELECT is_confirmed FROM accounts"),
              (std::vector<DatabaseRow>{{"1"}}));

    // A fresh device: log in, a wrong password first.
    save.reset();
    save = std::make_unique<FreshSaveStore>();
    HttpSystem::ResetRateLimit();
    Open(ScenesEnum::MAIN_MENU_SCENE);
    EXPECT_EQ(LabelOf(N::ACCOUNT_BUTTON), "Log in / Sign up");
    ClickOn(N::ACCOUNT_BUTTON);
    ASSERT_EQ(Scene(), ScenesEnum::AUTH_SCENE);
    Frame();
    ClickOn(N::EMAIL_INPUT_FIELD);
    Type(EMAIL);
    Key("Tab");
    Type("not-it");
    Key("Return");
    EXPECT_EQ(AwaitMessage(), "Wrong e-mail or password");
    EXPECT_TRUE(Object(N::SUBMIT_AUTH_BUTTON)->activeInHierarchy());
    EXPECT_EQ(SaveSystem::Instance().LoadData(SaveSystem::PLAYER_EMAIL_KEY, ""), "");
    ClickOn(N::PASSWORD_INPUT_FIELD);
    for (int i = 0; i < 6; ++i)
        Frame({PlatformEvent::Backspace()});
    Type(PASSWORD);
    Key("Return");
    EXPECT_EQ(AwaitMessage(), std::string("Welcome back, ") + NAME + "!");
    EXPECT_EQ(SaveSystem::Instance().LoadData(SaveSystem::PLAYER_NAME_KEY, ""), NAME);
    EXPECT_EQ(SaveSystem::Instance().LoadData(SaveSystem::PLAYER_EMAIL_KEY, ""), EMAIL);
    EXPECT_EQ(SaveSystem::Instance().LoadCryptData(SaveSystem::PLAYER_PASSWORD_KEY, ""), PASSWORD);
    AwaitReturn();
    EXPECT_EQ(LabelOf(N::ACCOUNT_BUTTON), std::string("Signed in: ") + NAME);
}

} // namespace
