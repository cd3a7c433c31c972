// The leaderboard panel without a server: its titles, the play-again button, the confetti, what it
// shows for each kind of answer (the offline copy included), and where its buttons lead.
#include "account/LeadersManager.h"

#include "account/ShareSystem.h"
#include "foundation/ApiEndPoints.h"
#include "foundation/SceneSystem.h"
#include "gameplay/GameManager.h"
#include "persistence/AesCryptSystem.h"
#include "persistence/ProgressSystem.h"
#include "platform/Http.h"
#include "platform/NetworkReachability.h"
#include "platform/Toast.h"
#include "platform/UrlOpener.h"
#include "presentation/UISlideEffectView.h"
#include "unit/account/LeadersPanelSupport.h"
#include "unit/presentation/MenuTestSupport.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <optional>

namespace {

// Drives the leaderboard panel by hand: answers go straight into the manager's response handler,
// buttons are clicked through the panel helper, and time passes only when a test steps frames.
// Every test starts with a freshly made, switched-off panel and an empty list of opened addresses.
// Most tests open the panel first and then ask for a title, the order the menu uses, because
// opening clears the title. Results are read back from labels, the toast, the error log, the
// pending scene load and the recorded addresses.
class LeadersManagerTest : public MenuFixture {
  protected:
    void SetUp() override {
        MenuFixture::SetUp();
        // Addresses are recorded instead of reaching a browser. Returning true reports the opening
        // as successful to the caller.
        UrlOpener::Set([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
        panel = LeadersPanel::Make();
        // A fatal failure here makes the test body be skipped, so the tests can use the container
        // without checking it for null.
        ASSERT_NE(panel.container, nullptr);
    }
    void TearDown() override {
        // The opener captures this fixture, so it has to be removed before the fixture is
        // destroyed.
        UrlOpener::Set(nullptr);
        // The override is global. Left in place, the choice made by the offline test would carry
        // over to later tests in the same process.
        NetworkReachability::SetOverride(std::nullopt);
        // Opening the panel sends a request whose answer no test waits for; it is dropped here
        // rather than left to outlive the panel.
        HttpClient::Instance().AbortAll();
        MenuFixture::TearDown();
    }
    // Stands in for the network: the handler runs at once, on the calling thread, with the status
    // and body given. Status 0 plays the part of a request that got no answer.
    void Answer(int64_t status, const std::string& text) {
        panel.manager->ResponseHandlerRefreshBonusesList(HttpResponse{status, text, "", true});
    }
    // Records a failure when no toast is up, but cannot stop the test, because fatal assertions
    // need a function returning void. An empty static toast is returned in that case, so callers
    // can still read its fields.
    static const Toast& ShownToast() {
        const Toast* toast = Toast::Instance();
        EXPECT_NE(toast, nullptr);
        EXPECT_TRUE(toast && toast->IsShowing());
        static const Toast none;
        return toast ? *toast : none;
    }

    LeadersPanel panel;
    std::vector<std::string> opened;
};

TEST_F(LeadersManagerTest, FindsEveryWidgetOfThePanelTemplate) {
    LeadersManager& m = *panel.manager;
    EXPECT_TRUE(m.refreshButton && m.rulesButton && m.shareButton && m.playAgainButton &&
                m.selfCloseLeaderButton);
    EXPECT_TRUE(m.leadersTable);
    EXPECT_TRUE(m.leaderDescription);
    EXPECT_TRUE(m.confettiVFX);
    EXPECT_EQ(m.leaderKeyCache, "leaders_key_cache");
    // PlayAgainShown looks at the whole hierarchy, so a button below a switched-off container
    // counts as hidden too.
    EXPECT_FALSE(panel.PlayAgainShown()) << "hidden until a game ends";
    EXPECT_FALSE(m.confettiVFX->IsPlaying());
    // The manager logs an error for a widget it misses, so an empty log backs up the pointer
    // checks above.
    EXPECT_TRUE(log->Errors().empty());
}

TEST_F(LeadersManagerTest, TitleAndPlayAgainForEachMode) {
    struct Case {
        LeaderMode mode;
        const char* title;
    };
    // The mode without a title comes last, so its empty text is checked on a panel that has just
    // shown the lost title.
    for (const Case& c : {Case{LeaderMode::win, "Victory! You did it!"},
                          Case{LeaderMode::lose, "You lost... Try again!"}, Case{LeaderMode::none, ""}}) {
        panel.Open();
        panel.manager->DisplayLeadersBoard(c.mode);
        EXPECT_EQ(panel.Title(), c.title) << LeaderModeName(c.mode);
        EXPECT_TRUE(panel.PlayAgainShown()) << LeaderModeName(c.mode);
        EXPECT_TRUE(panel.Confetti()->IsPlaying()) << "confetti for every mode, " << LeaderModeName(c.mode);
        // Enough frames to outlast the burst. It also means the next round starts with the
        // confetti stopped, so seeing it play there proves a new start.
        StepFrames(400);
        EXPECT_FALSE(panel.Confetti()->IsPlaying()) << "the burst dies out";
    }
}

TEST_F(LeadersManagerTest, OpeningClearsTheTitleAndTheLostGamesTitleStaysAfterIt) {
    // A title is set while the panel is still closed, so that the empty one after opening proves
    // it was cleared and not merely never set.
    panel.manager->DisplayLeaderTitle(LeaderMode::win);
    panel.Open();
    EXPECT_EQ(panel.Title(), "") << "every opening starts with an empty title";
    EXPECT_FALSE(panel.PlayAgainShown()) << "opened from the menu: no play again";
    // The game over: the menu activates the panel first, then asks for the lost title.
    panel.container->SetActive(false);
    panel.Open();
    panel.manager->DisplayLeadersBoard(LeaderMode::lose);
    // A few frames pass before the check, to catch a clearing that arrives late and wipes the
    // title just set.
    StepFrames(3);
    EXPECT_EQ(panel.Title(), "You lost... Try again!");
    EXPECT_TRUE(panel.PlayAgainShown());
}

TEST_F(LeadersManagerTest, OpeningAsksTheServerForTheBoard) {
    // Requests sent by earlier tests would otherwise count against the limit, and the ones
    // expected here could be held back.
    HttpSystem::ResetRateLimit();
    // The counter is shared and keeps running between tests, so only the difference is compared.
    const int32_t before = HttpSystem::requestCount();
    panel.Open();
    EXPECT_EQ(HttpSystem::requestCount(), before + 1);
    panel.Press(LeadersManager::REFRESH_BUTTON);
    EXPECT_EQ(HttpSystem::requestCount(), before + 2);
    EXPECT_TRUE(ClickSounded());
}

TEST_F(LeadersManagerTest, GoodAnswerBecomesTheWholeBoardUnchanged) {
    // The \n in the raw string is a JSON escape, which parsing turns into the real line break
    // expected below. The message field of a good answer does not appear on the board.
    Answer(200,
           R"({"message": "Leaderboard", "leaders": "Top players\n1. <b>Ann</b> - 90 points, level 3"})");
    EXPECT_EQ(panel.Board(), "Top players\n1. <b>Ann</b> - 90 points, level 3");
    ASSERT_NE(panel.manager->leadersTable.get(), nullptr);
    // With rich text on, the label would take the <b> in a name as markup and not show it.
    EXPECT_FALSE(panel.manager->leadersTable->richText) << "players' names are shown as typed";
}

TEST_F(LeadersManagerTest, FailedAnswersShowAToastAndKeepTheBoard) {
    // Puts a known board in place first; each failure below must leave exactly this text.
    Answer(200, R"({"leaders": "Top players\n1. Ann - 90 points, level 3"})");
    const std::string board = panel.Board();
    struct Case {
        int64_t status;
        const char* body;
        const char* toast;
    };
    // An empty or non-JSON body gives the general text with the status added, while a JSON body
    // supplies its own message. The 401 case also carries a leaders field, which must not reach
    // the board. The four texts differ, so a toast left from the round before would fail.
    for (const Case& c :
         {Case{503, "", "Please try againe later, Temporary server error: 503"},
          Case{500, "<html>oops</html>", "Please try againe later, Temporary server error: 500"},
          Case{429, R"({"message": "Too many requests, slow down"})", "Too many requests, slow down"},
          Case{401, R"({"message": "Please log in first", "leaders": "x"})", "Please log in first"}}) {
        Answer(c.status, c.body);
        const Toast& toast = ShownToast();
        EXPECT_EQ(toast.text(), c.toast) << c.status;
        // No frame has run since the toast appeared, so its full time is still left.
        EXPECT_FLOAT_EQ(toast.secondsLeft(), Toast::kDefaultSeconds);
        EXPECT_EQ(toast.icon(), "");
        EXPECT_EQ(panel.Board(), board) << c.status;
    }
}

TEST_F(LeadersManagerTest, OfflineShowsTheCachedBoardWithAnInfoToast) {
    // The cache holds the server's whole JSON answer, not the bare board text, and is read back by
    // the same leaders field.
    SaveSystem::Instance().SaveData("leaders_key_cache",
                                    R"({"leaders": "Top players\n1. Cached Carl - 7 points, level 1"})");
    Answer(0, "");
    EXPECT_EQ(panel.Board(), "Top players\n1. Cached Carl - 7 points, level 1");
    const Toast& toast = ShownToast();
    EXPECT_EQ(toast.text(), "You are offline. Cached leaderboard data is displayed.");
    EXPECT_FLOAT_EQ(toast.secondsLeft(), 3);
    EXPECT_EQ(toast.icon(), "Info");
}

TEST_F(LeadersManagerTest, OfflineWithoutCacheSaysWhatHappenedAndKeepsTheBoard) {
    const std::string board = panel.Board();
    struct Case {
        NetworkReachability::Kind kind;
        const char* toast;
    };
    for (const Case& c : {Case{NetworkReachability::Kind::NotReachable,
                               "No internet connection, please connect to internet."},
                          Case{NetworkReachability::Kind::ViaLocalNetwork,
                               "Server is unavailable, please try again later."}}) {
        // Both rounds get the same status 0; only the reachability differs. Without a network the
        // player's connection is named as the cause, with one it is the server.
        NetworkReachability::SetOverride(c.kind);
        Answer(0, "");
        const Toast& toast = ShownToast();
        EXPECT_EQ(toast.text(), c.toast);
        EXPECT_FLOAT_EQ(toast.secondsLeft(), 5);
        EXPECT_EQ(toast.icon(), "error");
        EXPECT_EQ(panel.Board(), board);
    }
}

TEST_F(LeadersManagerTest, RulesOpenThePrivacyPolicy) {
    panel.Open();
    panel.Press(LeadersManager::RULES_BUTTON);
    // Comparing the whole list also proves that one press opens one address.
    EXPECT_EQ(opened, std::vector<std::string>{ApiEndPoints::PRIVACY_POLICY_SITE_URL});
    EXPECT_TRUE(ClickSounded());
}

TEST_F(LeadersManagerTest, ShareWithoutNameOrEmailGoesToTheShareForm) {
    // Only the name is saved. The missing e-mail alone is enough to send the player to the form.
    SaveSystem::Instance().SaveData(SaveSystem::PLAYER_NAME_KEY, "Ann");
    panel.Open();
    panel.Press(LeadersManager::SHARE_BUTTON);
    EXPECT_TRUE(opened.empty());
    // The press only queues the load; the active scene changes when the pending load is processed.
    EXPECT_EQ(SceneManager::Instance().hasPendingLoad(), true);
    SceneManager::Instance().ProcessPendingLoad();
    EXPECT_EQ(SceneManager::Instance().activeSceneName(), "ShareScene");
}

TEST_F(LeadersManagerTest, ShareOpensTheSitesPageWithThePlayingResult) {
    SaveSystem::Instance().SaveData(SaveSystem::PLAYER_NAME_KEY, "Ann");
    SaveSystem::Instance().SaveData(SaveSystem::PLAYER_EMAIL_KEY, "ann@example.com");
    ProgressSystem::Instance().Score.Set(77);
    panel.Open();
    panel.Press(LeadersManager::SHARE_BUTTON);
    ASSERT_EQ(opened.size(), 1u);
    const std::string prefix = std::string(ApiEndPoints::SITE_URL) + "/share/";
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // prefix test.
    ASSERT_EQ(opened[0].rfind(prefix, 0), 0u) << opened[0];
    const std::string rest = opened[0].substr(prefix.size());
    // The 16-byte vector takes 32 hex digits, so the slash after it sits at index 32.
    ASSERT_EQ(rest[32], '/');
    const std::vector<uint8_t> iv = AesCryptSystem::StringToByteArray(rest.substr(0, 32));
    // Skips 32 digits of vector, the slash and the 4 checksum digits: 32 + 1 + 4 = 37. The cipher
    // text runs from there to the end.
    const std::vector<uint8_t> cipher = AesCryptSystem::StringToByteArray(rest.substr(37));
    const auto record = nlohmann::json::parse(AesCryptSystem().Decrypt(cipher, iv));
    EXPECT_EQ(record.at("sid"), 12);
    EXPECT_EQ(record.at("score"), 77);
    EXPECT_FALSE(SceneManager::Instance().hasPendingLoad());
}

TEST_F(LeadersManagerTest, PlayAgainLoadsTheLevelOfTheSavedProgress) {
    // The scene name is built from the saved level, 3 giving "Gameplay3". A scene without objects
    // is enough, since only its name is checked.
    WriteAsset("scenes/Gameplay3.json", R"({"objects": []})");
    ProgressSystem::Instance().Level.Set(3);
    // The button needs this component in the scene; the next test shows what happens without it.
    SceneManager::Instance().CreateObject("GameManager")->AddComponent<GameManager>();
    panel.Open();
    panel.manager->DisplayLeadersBoard(LeaderMode::lose);
    panel.Press(LeadersManager::PLAY_AGAIN_BUTTON);
    EXPECT_TRUE(ClickSounded());
    ASSERT_TRUE(SceneManager::Instance().hasPendingLoad());
    SceneManager::Instance().ProcessPendingLoad();
    EXPECT_EQ(SceneManager::Instance().activeSceneName(), "Gameplay3");
}

TEST_F(LeadersManagerTest, PlayAgainWithoutALevelManagerSaysSo) {
    panel.Open();
    panel.manager->DisplayLeadersBoard(LeaderMode::lose);
    panel.Press(LeadersManager::PLAY_AGAIN_BUTTON);
    EXPECT_FALSE(SceneManager::Instance().hasPendingLoad());
    ASSERT_EQ(log->Errors().size(), 1u);
    // Only the missing component's name is looked for, so the message can be reworded freely.
    EXPECT_NE(log->Errors()[0].find("GameManager"), std::string::npos);
}

TEST_F(LeadersManagerTest, CloseSlidesThePanelOut) {
    panel.Open();
    // Lets the slide-in finish, so that closing starts from a panel at rest.
    StepFrames(60);
    panel.Press(LeadersManager::SELF_CLOSE_BUTTON);
    EXPECT_TRUE(ClickSounded());
    // The hidden flag is expected right after the press, the switched-off container only once the
    // slide has had its frames.
    EXPECT_TRUE(panel.container->GetComponent<UISlideEffectView>()->GetIsHidden());
    StepFrames(60);
    EXPECT_FALSE(panel.container->activeSelf());
}

TEST_F(LeadersManagerTest, DestroyedManagerLeavesNoHandlerBehind) {
    // Taken before the manager goes, because its fields cannot be read afterwards. The button
    // belongs to the panel's own objects and stays.
    Button* refresh = panel.manager->refreshButton.get();
    ASSERT_NE(refresh, nullptr);
    SceneManager::Instance().Destroy(*panel.manager);
    StepFrames(1);
    EXPECT_TRUE(refresh->onClick.empty());
    panel.Open(); // the enable hook is gone too
    EXPECT_TRUE(log->Errors().empty());
}

// Widgets missing from a panel: the steps that need them are skipped with a clear line in the log.
TEST_F(LeadersManagerTest, PanelWithoutTitleOrBoardSaysWhatIsMissing) {
    // Throws away the panel made in the set-up, so its pointers must not be used from here on.
    SceneManager::Instance().Reset();
    GameObject* menu = SceneManager::Instance().CreateObject("BareMenu");
    // The container exists but is empty, so the errors concern the widgets and not the container.
    SceneManager::Instance().CreateObject(LeadersManager::CONTAINER_NAME, &menu->transform);
    auto* bare = menu->AddComponent<LeadersManager>();
    // Adding the component is already enough to report the missing board; the missing title is
    // reported only when a title is asked for.
    ASSERT_EQ(log->Errors().size(), 1u);
    EXPECT_NE(log->Errors()[0].find("LeadersTableRowProto"), std::string::npos);
    bare->DisplayLeadersBoard(LeaderMode::lose);
    ASSERT_EQ(log->Errors().size(), 2u);
    EXPECT_NE(log->Errors()[1].find("LeaderDescription"), std::string::npos);
    // A good answer with no board to write to must simply return.
    bare->ResponseHandlerRefreshBonusesList(HttpResponse{200, R"({"leaders": "x"})", "", true});
}

} // namespace
