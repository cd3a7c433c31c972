// One player's whole account journey against the reference server, through the game's own scenes
// with the pointer, typed text and keys only: Ann signs up on her phone and confirms through the link
// the server logs, logs in on her tablet, loses a game there (its silent report puts her on the
// leaderboard), takes her own friend code; Bob signs up and enters it; Ann's phone lists and collects
// the friend bonus and a subscription reward, once each, then removes the account, which wipes the
// phone; the tablet's stale sign-in is then answered 401 and sent to the sign-in scene.
#include "account/BonusManager.h"
#include "account/BonusTableView.h"
#include "account/LeadersManager.h"
#include "account/ReferralController.h"
#include "e2e/HttpTestServer.h"
#include "e2e/ServerDatabase.h"
#include "e2e/TestPlayers.h"
#include "foundation/DebugSystem.h"
#include "foundation/SceneObjectNamesEnum.h"
#include "foundation/ScenesEnum.h"
#include "gameplay/GameManager.h"
#include "persistence/ProgressSystem.h"
#include "persistence/SaveSystem.h"
#include "platform/Application.h"
#include "platform/Button.h"
#include "platform/InputField.h"
#include "platform/NetworkReachability.h"
#include "platform/TextLabel.h"
#include "platform/UrlOpener.h"
#include "presentation/ModalDialogManager.h"
#include "server_api/HttpSystem.h"
#include "support/RealSceneFixture.h"
#include "support/ServerProcess.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <regex>

namespace {

using A = AuthNamesEnum;
using R = RewardsMenuNamesEnum;

using namespace TestPlayers;

class AccountJourneyTest : public RealSceneFixture {
  protected:
    void SetUp() override {
        RealSceneFixture::SetUp();
        NetworkReachability::SetOverride(NetworkReachability::Kind::ViaLocalNetwork);
        HttpSystem::ResetRateLimit();
        HttpSystem::SetBaseUrl(server.BaseUrl());
        UrlOpener::Set([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
    }
    void TearDown() override {
        HttpClient::Instance().AbortAll();
        UrlOpener::Set(nullptr);
        HttpSystem::SetBaseUrl(ApiEndPoints::API_SITE_URL);
        NetworkReachability::SetOverride(std::nullopt);
        RealSceneFixture::TearDown();
    }

    // A device is its own save folder; picking one up is a new run of the game on it.
    void UseDevice(const TempDir& device) {
        SceneManager::Instance().Reset();
        SceneSystem::Instance().ResetForTests();
        PreferenceStore::Instance().Open(device.String());
        FreshSaveStore::ForgetSession();
        HttpSystem::ResetRateLimit();
        Open(ScenesEnum::MAIN_MENU_SCENE);
    }

    // The shown object of that name, else a hidden one (a hidden copy may share the name).
    static GameObject* Object(const char* name) {
        GameObject* shown = SceneManager::Instance().Find(name);
        return shown ? shown : SceneManager::Instance().Find(name, true);
    }
    static bool Shown(const char* name) { return SceneManager::Instance().Find(name) != nullptr; }
    static std::string LabelOf(const char* name) {
        GameObject* o = Object(name);
        TextLabel* label = o ? o->GetComponentInChildren<TextLabel>(true) : nullptr;
        return label ? label->text : "";
    }
    static std::string Scene() { return SceneManager::Instance().activeSceneName(); }
    // A click at the object's centre on screen; a scene change it asks for happens at the frame's end.
    void ClickOn(const char* name) {
        ASSERT_TRUE(Shown(name)) << name << " is not on screen";
        ClickOn(*Object(name));
    }
    void ClickOn(GameObject& object) {
        const ScreenRect r = object.GetComponent<RectTransform>()->ScreenRectangle();
        Click({r.x + r.w / 2, r.y + r.h / 2});
        SceneManager::Instance().ProcessPendingLoad();
    }
    static std::string BoardText() {
        LeadersManager* board = SceneManager::Instance().FindComponent<LeadersManager>();
        return board && board->leadersTable ? board->leadersTable->text : "";
    }
    static Button* DialogOk() {
        ModalDialogManager* dialog = SceneManager::Instance().FindComponent<ModalDialogManager>();
        return dialog && dialog->IsShown() ? dialog->okButton.get() : nullptr;
    }
    void Type(const std::string& text) { Frame({PlatformEvent::Text(text)}); }
    void Press(const char* key) { Frame({PlatformEvent::Key(key, true), PlatformEvent::Key(key, false)}); }
    // Frames go by (the network answering meanwhile) until `done`, scene changes included.
    static bool Await(const std::function<bool()>& done, double seconds = 10) {
        return StepUntil(
            [&] {
                SceneManager::Instance().ProcessPendingLoad();
                return done();
            },
            seconds);
    }
    std::string AwaitAuthMessage() {
        TextLabel* message = Object(A::COMMON_MESSAGE)->GetComponent<TextLabel>();
        EXPECT_TRUE(Await([&] { return !message->text.empty(); })) << "the sign-in screen showed no answer";
        return message->text;
    }

    // The sign-in scene from the main menu's account button, the sign-up or log-in tab filled in as a
    // keyboard player does (a click in the first field, Tab between them, Enter to send), and back.
    void SignUp(const Player& player) {
        ClickOn(A::ACCOUNT_BUTTON);
        ASSERT_EQ(Scene(), ScenesEnum::AUTH_SCENE);
        Frame();
        ClickOn(A::REGISTER_BUTTON);
        ClickOn(A::EMAIL_INPUT_FIELD);
        Type(player.email);
        Press("Tab");
        Type(PASSWORD);
        Press("Tab");
        Type(player.name);
        ClickOn(A::IS_AGREE_INPUT_FIELD);
        ClickOn(A::SUBMIT_AUTH_BUTTON);
        EXPECT_EQ(AwaitAuthMessage(), std::string("Welcome, ") + player.name +
                                          "! We sent a confirmation link to " + player.email);
        ASSERT_TRUE(Await([] { return Scene() == ScenesEnum::MAIN_MENU_SCENE; }));
        Frame();
        EXPECT_EQ(LabelOf(A::ACCOUNT_BUTTON), std::string("Signed in: ") + player.name);
    }
    void LogIn(const Player& player) {
        ClickOn(A::ACCOUNT_BUTTON);
        ASSERT_EQ(Scene(), ScenesEnum::AUTH_SCENE);
        Frame();
        ClickOn(A::EMAIL_INPUT_FIELD);
        Type(player.email);
        Press("Tab");
        Type(PASSWORD);
        Press("Return");
        EXPECT_EQ(AwaitAuthMessage(), std::string("Welcome back, ") + player.name + "!");
        ASSERT_TRUE(Await([] { return Scene() == ScenesEnum::MAIN_MENU_SCENE; }));
        Frame();
        EXPECT_EQ(LabelOf(A::ACCOUNT_BUTTON), std::string("Signed in: ") + player.name);
    }
    // Opens the confirmation link the server wrote to its log, as the player's mail client would.
    void ConfirmThroughTheLoggedLink(const Player& player) {
        const std::string line = server.WaitForLogLine(std::string("confirmation link for ") + player.email);
        std::smatch link;
        ASSERT_TRUE(std::regex_search(line, link, std::regex("(/confirm-email/[0-9a-f]{64})"))) << line;
        ServerClient browser(server.BaseUrl());
        EXPECT_EQ(browser.Send("GET", link[1].str(), "", "").status, 200);
    }

    // Level 1 from the main menu's play button (the story a new device tells first skipped), its start
    // button pressed.
    void EnterLevelOne() {
        ClickOn("PlayButton");
        if (Scene() == ScenesEnum::NARRATION_SCENE) {
            Frame();
            ClickOn("SkipNarrationButton");
        }
        ASSERT_EQ(Scene(), ScenesEnum::GAMEPLAY_SCENE);
        Frame();
        ClickOn("StartButton");
    }
    // The rewards menu's bonus button, then one of the menu's panel buttons.
    void OpenRewardsPanel(const char* menuButton) {
        if (!Shown(menuButton)) ClickOn(R::BONUS_DISPLAY_BUTTON);
        ClickOn(menuButton);
        for (int i = 0; i < 40; ++i) // the panel slides in
            Frame();
    }
    // Runs right and jumps every 40 frames, starting each attempt again, until the last life is gone.
    void LoseEveryLife() {
        for (int frame = 0; frame < 60 * 120; ++frame) {
            GameManager* manager = GameManager::Instance.get();
            if (manager && manager->isGameOver) break;
            if (Shown("StartButton") && manager && !manager->isGameStarted) {
                ClickOn("StartButton");
                continue;
            }
            Input::BeginFrame();
            Input::SetKey(KeyCode::RightArrow, true);
            if (frame % 40 == 0) Input::SetKey(KeyCode::Space, true);
            if (frame % 40 == 1) Input::SetKey(KeyCode::Space, false);
            UIEventSystem::Process();
            StepFrames(1);
            SceneManager::Instance().ProcessPendingLoad();
        }
        Input::BeginFrame();
        Input::SetKey(KeyCode::RightArrow, false);
        Input::SetKey(KeyCode::Space, false);
        UIEventSystem::Process();
        StepFrames(1);
    }
    // The player reads what is shown for a while. The game sends at most 15 requests a minute of
    // game time, and a player spends minutes where the script takes frames.
    void Linger(int seconds) {
        for (int i = 0; i < seconds * 60; ++i)
            Frame();
    }
    static bool AllDelivered() {
        return Await([] { return HttpClient::Instance().inFlight() == 0; });
    }
    std::vector<DatabaseRow> Rows(const std::string& sql) const {
        return QueryRows(server.DatabaseTarget(), sql);
    }

    ServerProcess server;
    std::vector<std::string> opened;
    TempDir annPhone, annTablet, bobPhone;
};

TEST_F(AccountJourneyTest, SignUpPlayShareAFriendCodeCollectBonusesAndRemoveTheAccount) {
    ProgressSystem& progress = ProgressSystem::Instance();

    // Ann's phone: the sign-up; the link from the server's log confirms the address.
    UseDevice(annPhone);
    EXPECT_EQ(LabelOf(A::ACCOUNT_BUTTON), "Log in / Sign up");
    SignUp(ANN);
    ConfirmThroughTheLoggedLink(ANN);
    EXPECT_EQ(Rows("SELECT is_confirmed FROM accounts WHERE email = 'ann@example.com'"),
              (std::vector<DatabaseRow>{{"1"}}));

    // Her tablet: the log-in, then a lost game; its report goes out unasked and the leaderboard that
    // the game over opens finds her own row.
    UseDevice(annTablet);
    LogIn(ANN);
    EnterLevelOne();
    LoseEveryLife();
    ASSERT_TRUE(GameManager::Instance && GameManager::Instance->isGameOver) << "the game never ended";
    ASSERT_TRUE(AllDelivered());
    const auto results = Rows("SELECT name, email, result_id FROM results");
    ASSERT_EQ(results.size(), 1u) << "one silent game-over report";
    EXPECT_EQ(results[0], (DatabaseRow{ANN.name, ANN.email, "8"}));
    ASSERT_TRUE(Shown("LeadersContainer"));
    // The board the game over opens is asked for while the report is on its way, so it may not hold
    // her result yet; she reads it a while and refreshes it, as a player would.
    Linger(60);
    ClickOn(LeadersManager::REFRESH_BUTTON);
    ASSERT_TRUE(Await([] { return BoardText().find("Top players") == 0; })) << BoardText();
    EXPECT_NE(BoardText().find(std::string("You: 1. ") + ANN.name), std::string::npos) << BoardText();

    // Still on the tablet: another try from the board, and her own friend code, asked for once and
    // copied.
    Linger(60);
    ASSERT_TRUE(Shown(LeadersManager::PLAY_AGAIN_BUTTON));
    ClickOn(LeadersManager::PLAY_AGAIN_BUTTON);
    ASSERT_TRUE(Await([] { return Shown("StartButton"); }));
    ClickOn("StartButton");
    OpenRewardsPanel(R::REFERRAL_BONUS_BUTTON);
    ASSERT_TRUE(Await([] { return Shown(ReferralController::GET_REFERRER_BUTTON); }));
    ClickOn(ReferralController::GET_REFERRER_BUTTON);
    ASSERT_TRUE(Await([] { return Shown(ReferralController::COPY_REFERRER_BUTTON); }))
        << LabelOf(ReferralController::GET_REFERRER_MESSAGE);
    const std::string code = Object(ReferralController::GET_REFERRER_INPUT)->GetComponent<InputField>()->text;
    EXPECT_EQ(code.size(), 8u) << code;
    ClickOn(ReferralController::COPY_REFERRER_BUTTON);
    EXPECT_EQ(Application::clipboardText(), code);

    // Bob's phone: he signs up, confirms, and types Ann's code into his friends panel.
    UseDevice(bobPhone);
    SignUp(BOB);
    ConfirmThroughTheLoggedLink(BOB);
    EnterLevelOne();
    OpenRewardsPanel(R::REFERRAL_BONUS_BUTTON);
    ClickOn(ReferralController::SAVE_REFERRER_INPUT);
    Type(code);
    ClickOn(ReferralController::SAVE_REFERRER_BUTTON);
    ASSERT_TRUE(Await([] { return !Shown(ReferralController::SAVE_REFERRER_BUTTON); }))
        << LabelOf(ReferralController::SAVE_REFERRER_MESSAGE);
    EXPECT_EQ(LabelOf(ReferralController::SAVE_REFERRER_MESSAGE),
              "Code registered: you and your friend both get a bonus");

    // Ann's phone: the friend bonus is listed and collected into the soft currency, once.
    UseDevice(annPhone);
    EXPECT_EQ(LabelOf(A::ACCOUNT_BUTTON), std::string("Signed in: ") + ANN.name);
    const int32_t before = progress.SoftCurrency.Get();
    EnterLevelOne();
    OpenRewardsPanel(R::REFERRAL_BONUS_BUTTON);
    ASSERT_TRUE(Await([] { return Shown(BonusManager::REMOVE_ACCOUNT_BUTTON); })) << "no account check";
    ClickOn(ReferralController::REFRESH_BUTTON);
    ASSERT_TRUE(Await([&] { return progress.SoftCurrency.Get() == before + 100; }))
        << LabelOf(BonusTableView::LIST_MESSAGE);
    ASSERT_TRUE(AllDelivered());
    EXPECT_EQ(LabelOf(BonusTableView::LIST_MESSAGE), "Your friend bonuses");
    EXPECT_EQ(Rows("SELECT b.is_received FROM bonuses b JOIN accounts a ON a.id = b.account_id "
                   "WHERE a.email = 'ann@example.com'"),
              (std::vector<DatabaseRow>{{"1"}}));
    ClickOn(ReferralController::REFRESH_BUTTON);
    ASSERT_TRUE(AllDelivered());
    for (int i = 0; i < 5; ++i)
        Frame();
    EXPECT_EQ(progress.SoftCurrency.Get(), before + 100) << "a received bonus is not collected twice";

    // A subscription reward from the subscription panel, once.
    Linger(60);
    OpenRewardsPanel(R::SUBSCRIBE_BONUS_BUTTON);
    ASSERT_TRUE(Await([] { return Shown("CommunitySubscribeButton"); }))
        << "the server's networks never came";
    ClickOn("CommunitySubscribeButton");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], server.BaseUrl() + "/?utm_source=community");
    EXPECT_EQ(progress.SoftCurrency.Get(), before + 200);
    EXPECT_EQ(LabelOf("CommunitySubscribeButton"), "Subscribed");
    ClickOn("CommunitySubscribeButton");
    EXPECT_EQ(progress.SoftCurrency.Get(), before + 200) << "a network pays once";

    // The account removed after the dialog's confirmation: gone on the server, the phone wiped.
    Linger(60);
    OpenRewardsPanel(R::REFERRAL_BONUS_BUTTON);
    ASSERT_TRUE(Await([] { return Shown(BonusManager::REMOVE_ACCOUNT_BUTTON); }));
    ClickOn(BonusManager::REMOVE_ACCOUNT_BUTTON);
    ASSERT_TRUE(Await([] { return DialogOk() != nullptr; })) << "no confirmation dialog";
    ClickOn(DialogOk()->gameObject());
    ASSERT_TRUE(Await([] { return !Shown(BonusManager::REMOVE_ACCOUNT_BUTTON); }));
    ASSERT_TRUE(AllDelivered());
    EXPECT_EQ(Rows("SELECT count(*) FROM accounts WHERE email = 'ann@example.com'"),
              (std::vector<DatabaseRow>{{"0"}}));
    EXPECT_EQ(Rows("SELECT count(*) FROM accounts WHERE email = 'bob@example.com'"),
              (std::vector<DatabaseRow>{{"1"}}));
    SaveSystem& save = SaveSystem::Instance();
    EXPECT_EQ(save.LoadData(SaveSystem::PLAYER_NAME_KEY, ""), "");
    EXPECT_EQ(save.LoadData(SaveSystem::PLAYER_EMAIL_KEY, ""), "");
    EXPECT_EQ(save.LoadCryptData(SaveSystem::PLAYER_PASSWORD_KEY, ""), "");
    EXPECT_EQ(progress.SoftCurrency.Get(), progress.SoftCurrency.GetDefaultProgress());
    UseDevice(annPhone);
    EXPECT_EQ(LabelOf(A::ACCOUNT_BUTTON), "Log in / Sign up") << "the wipe outlives a restart";

    // The tablet still holds the removed account's sign-in: the server answers 401, and the friends
    // panel sends the player to the sign-in scene.
    UseDevice(annTablet);
    EXPECT_EQ(LabelOf(A::ACCOUNT_BUTTON), std::string("Signed in: ") + ANN.name);
    EnterLevelOne();
    OpenRewardsPanel(R::REFERRAL_BONUS_BUTTON);
    if (Shown(ReferralController::REFRESH_BUTTON)) ClickOn(ReferralController::REFRESH_BUTTON);
    EXPECT_TRUE(Await([] { return Scene() == ScenesEnum::AUTH_SCENE; })) << Scene();
}

} // namespace
