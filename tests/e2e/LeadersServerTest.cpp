// The leaderboard and the share payload against the reference server: the board request as the
// server checks it, the offline copy when the server is down or slow, the silent result reports of a
// lost and a won game, the site's share page decrypting the payload, and the panel's screenshots.
#include "account/LeadersManager.h"
#include "account/ShareSystem.h"
#include "e2e/RealServerFixture.h"
#include "e2e/TestCertificates.h"
#include "foundation/SceneSystem.h"
#include "gameplay/GameManager.h"
#include "persistence/ProgressSystem.h"
#include "persistence/SaveSystem.h"
#include "platform/Toast.h"
#include "server_api/GameStatsSystem.h"
#include "support/ClosedPort.h"
#include "support/FreshSaveStore.h"
#include "support/HeadlessScreenshots.h"
#include "support/LevelRewardsMenu.h"
#include "unit/account/LeadersPanelSupport.h"

#include <algorithm>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>

namespace {

constexpr const char* NAME = "Rita Volt";
constexpr const char* EMAIL = "rita@example.com";
constexpr const char* PASSWORD = "resistor42";

class LeadersServerTest : public OnlineSceneFixture {
  protected:
    void TearDown() override {
        GameStatsSystem::Instance.reset();
        OnlineSceneFixture::TearDown();
    }
    // An account on the server, and its name and e-mail stored as the sign-in screen stores them.
    void SignIn() {
        ASSERT_EQ(Register(NAME, EMAIL, PASSWORD).responseCode, 200);
        SaveSystem::Instance().SaveData(SaveSystem::PLAYER_NAME_KEY, NAME);
        SaveSystem::Instance().SaveData(SaveSystem::PLAYER_EMAIL_KEY, EMAIL);
    }
    // Opens the panel and waits for the board to change from what it showed.
    std::string OpenAndWait(LeadersPanel& panel) {
        const std::string before = panel.Board();
        panel.Open();
        EXPECT_TRUE(StepUntil([&] { return panel.Board() != before; })) << "the board never changed";
        return panel.Board();
    }
    std::vector<DatabaseRow> Results() const {
        return Rows("SELECT name, email, score, result_id FROM results ORDER BY id");
    }
};

TEST_F(LeadersServerTest, BoardRequestPassesTheServersChecksAndIsCached) {
    ProgressSystem::Instance().Score.Set(31);
    LeadersPanel panel = LeadersPanel::Make();
    const std::string board = OpenAndWait(panel);
    EXPECT_EQ(board, "No results yet: be the first!\n\nLog in to see your own place.");
    const std::string cached = HttpSystem::GetCache("leaders_key_cache");
    EXPECT_NE(cached.find("No results yet: be the first!"), std::string::npos) << cached;
    EXPECT_FALSE(Toast::Instance() && Toast::Instance()->IsShowing()) << Toast::Instance()->text();
}

TEST_F(LeadersServerTest, SignedInPlayerFindsTheirResultAfterAGameOver) {
    SignIn();
    ProgressSystem::Instance().Score.Set(55);
    LeadersPanel panel = LeadersPanel::Make();
    EXPECT_NE(OpenAndWait(panel).find("You: no result yet, current score 55"), std::string::npos)
        << panel.Board();

    auto* manager = SceneManager::Instance().CreateObject("GameManager")->AddComponent<GameManager>();
    manager->GameOver();
    ASSERT_TRUE(AllDelivered());
    EXPECT_EQ(Results(), (std::vector<DatabaseRow>{{NAME, EMAIL, "55", "8"}}));

    panel.Press(LeadersManager::REFRESH_BUTTON);
    ASSERT_TRUE(StepUntil([&] { return panel.Board().find("Top players") == 0; })) << panel.Board();
    EXPECT_NE(panel.Board().find("1. Rita Volt - 55 points, level 1"), std::string::npos) << panel.Board();
    EXPECT_NE(panel.Board().find("You: 1. Rita Volt - 55 points, level 1 (top 10)"), std::string::npos);
}

// A won game loads the win screen in the same frame; the report must still reach the server.
TEST_F(LeadersServerTest, WonGameReportsOnceAlthoughTheSceneChanges) {
    SignIn();
    ProgressSystem::Instance().Score.Set(900);
    ProgressSystem::Instance().Level.Set(13);
    Assets::SetRoot(ZORVANTIS_ASSETS_DIR);
    SceneManager::Instance().CreateObject("GameStatsSystem")->AddComponent<GameStatsSystem>();
    auto* manager = SceneManager::Instance().CreateObject("GameManager")->AddComponent<GameManager>();
    manager->GameWin();
    SceneManager::Instance().Step(1.0 / 60);
    EXPECT_EQ(SceneManager::Instance().activeSceneName(), "WinScene");
    ASSERT_TRUE(AllDelivered());
    EXPECT_EQ(Results(), (std::vector<DatabaseRow>{{NAME, EMAIL, "900", "7"}}));
}

// The level manager that asked is gone with its scene before the report could go out (over HTTPS
// one client step cannot even finish the handshake); the report still reaches the server, carried
// by the statistics reporter that stays across scenes.
TEST_F(LeadersServerTest, ReportOutlivesTheLevelManagerThatAsked) {
    TestCertificates certs(assets / "certs");
    ASSERT_TRUE(certs.made);
    ServerProcess tls({"--cert", certs.file("server.pem"), "--key", certs.file("server.key")});
    HttpSystem::SetBaseUrl(tls.BaseUrl());
    HttpClient::Instance().SetCaFile(certs.file("ca.pem"));
    SaveSystem::Instance().SaveData(SaveSystem::PLAYER_NAME_KEY, NAME);
    SaveSystem::Instance().SaveData(SaveSystem::PLAYER_EMAIL_KEY, EMAIL);
    ProgressSystem::Instance().Score.Set(42);
    SceneManager::Instance().CreateObject("GameStatsSystem")->AddComponent<GameStatsSystem>();
    GameObject* level = SceneManager::Instance().CreateObject("GameManager");
    level->AddComponent<GameManager>()->HiddenShareResult(GameStatsSystem::ACTION_LOSE);
    SceneManager::Instance().Destroy(*level);
    SceneManager::Instance().Step(1.0 / 60);
    ASSERT_TRUE(AllDelivered());
    EXPECT_EQ(QueryRows(tls.DatabaseTarget(), "SELECT name, email, score, result_id FROM results"),
              (std::vector<DatabaseRow>{{NAME, EMAIL, "42", "8"}}));
}

TEST_F(LeadersServerTest, SignedOutGamesSendNoReport) {
    ASSERT_EQ(Register(NAME, EMAIL, PASSWORD).responseCode, 200);
    SaveSystem::Instance().SaveData(SaveSystem::PLAYER_NAME_KEY, NAME); // no e-mail stored
    auto* manager = SceneManager::Instance().CreateObject("GameManager")->AddComponent<GameManager>();
    manager->GameOver();
    ASSERT_TRUE(AllDelivered());
    EXPECT_TRUE(Results().empty());
}

TEST_F(LeadersServerTest, SharePageOfTheSiteDecryptsThePayload) {
    ProgressSystem::Instance().Score.Set(4321);
    ProgressSystem::Instance().Level.Set(6);
    const ShareDTO dto = ShareSystem::Instance().encryptDataHex("Ann <Zap>", "ann@example.com", 12);
    const std::string link = ShareSystem::ShareLink(server.BaseUrl(), dto);
    ServerClient site(server.BaseUrl());
    const ServerAnswer page = site.Send("GET", link.substr(server.BaseUrl().size()), "", "");
    ASSERT_EQ(page.status, 200) << page.body;
    EXPECT_NE(page.body.find("<strong>Ann &lt;Zap&gt;</strong> shared a result while playing"),
              std::string::npos)
        << page.body;
    EXPECT_NE(page.body.find("<tr><th>Score</th><td>4321</td></tr>"), std::string::npos);
    EXPECT_NE(page.body.find("<tr><th>Level</th><td>6</td></tr>"), std::string::npos);

    // One changed digit of the checksum: the page refuses the link.
    std::string broken = dto.Checksum();
    broken[3] = broken[3] == '0' ? '1' : '0';
    const ServerAnswer refused =
        site.Send("GET", "/share/" + dto.IV() + "/" + broken + dto.Encrypted(), "", "");
    EXPECT_EQ(refused.status, 400);
}

TEST_F(LeadersServerTest, ServerDownShowsTheCachedBoardAndTheGameGoesOn) {
    LeadersPanel panel = LeadersPanel::Make();
    const std::string board = OpenAndWait(panel);
    HttpSystem::SetBaseUrl(ClosedPort::Url());
    panel.manager->DisplayLeaderTitle(LeaderMode::lose);
    panel.Press(LeadersManager::REFRESH_BUTTON);
    ASSERT_TRUE(StepUntil([] { return Toast::Instance() && Toast::Instance()->IsShowing(); }));
    EXPECT_EQ(Toast::Instance()->text(), "You are offline. Cached leaderboard data is displayed.");
    EXPECT_EQ(Toast::Instance()->icon(), "Info");
    EXPECT_EQ(panel.Board(), board);
    const int64_t frame = Time::frameCount();
    StepFrames(30);
    EXPECT_EQ(Time::frameCount(), frame + 30);
    EXPECT_EQ(panel.Title(), "You lost... Try again!");
}

TEST_F(LeadersServerTest, ServerDownWithoutCacheSaysTheServerIsUnavailable) {
    HttpSystem::SetBaseUrl(ClosedPort::Url());
    LeadersPanel panel = LeadersPanel::Make();
    const std::string board = panel.Board();
    panel.Open();
    ASSERT_TRUE(StepUntil([] { return Toast::Instance() && Toast::Instance()->IsShowing(); }));
    EXPECT_EQ(Toast::Instance()->text(), "Server is unavailable, please try again later.");
    EXPECT_EQ(Toast::Instance()->icon(), "error");
    EXPECT_NEAR(Toast::Instance()->secondsLeft(), 5, 0.5);
    EXPECT_EQ(panel.Board(), board);
}

// A server that takes longer than the client waits counts as no answer: the offline copy is shown.
TEST_F(LeadersServerTest, SlowServerFallsBackToTheCachedBoard) {
    SaveSystem::Instance().SaveData("leaders_key_cache",
                                    R"({"leaders": "Top players\n1. Kept Kim - 3 points, level 1"})");
    HttpTestServer slow;
    slow.Respond(HttpTestServer::EVERY_PATH, [](const RecordedRequest&, httplib::Response& res) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        res.set_content(R"({"leaders": "too late"})", "application/json");
    });
    HttpSystem::SetBaseUrl(slow.baseUrl());
    HttpSystem::SetRequestTimeout(0.3);
    LeadersPanel panel = LeadersPanel::Make();
    EXPECT_EQ(OpenAndWait(panel), "Top players\n1. Kept Kim - 3 points, level 1");
    EXPECT_EQ(Toast::Instance()->text(), "You are offline. Cached leaderboard data is displayed.");
}

// The board request's fields in the order the server rebuilds the signed text from.
TEST_F(LeadersServerTest, BoardRequestFieldsInOrder) {
    SaveSystem::Instance().SaveData(SaveSystem::PLAYER_NAME_KEY, NAME);
    SaveSystem::Instance().SaveData(SaveSystem::PLAYER_EMAIL_KEY, EMAIL);
    HttpTestServer recorder;
    HttpSystem::SetBaseUrl(recorder.baseUrl());
    LeadersPanel panel = LeadersPanel::Make();
    panel.Open();
    ASSERT_TRUE(StepUntil([&] { return recorder.Count() == 1; }));
    const RecordedRequest request = recorder.Requests()[0];
    EXPECT_EQ(request.path, "/api/v1/leaders");
    std::vector<std::string> keys;
    const std::string query = request.target.substr(request.target.find('?') + 1);
    for (size_t at = 0; at < query.size();) {
        const size_t amp = std::min(query.find('&', at), query.size());
        const std::string pair = query.substr(at, amp - at);
        keys.push_back(pair.substr(0, pair.find('=')));
        at = amp + 1;
    }
    const std::vector<std::string> own = {"auth_token", "name", "resultId", "5",  "1",
                                          "2",          "3",    "4",        "6",  "7",
                                          "8",          "9",    "10",       "11", "is_use_cached_data"};
    ASSERT_GE(keys.size(), own.size());
    EXPECT_EQ(std::vector<std::string>(keys.begin(), keys.begin() + own.size()), own);
    EXPECT_NE(query.find("resultId=14"), std::string::npos);
    EXPECT_NE(query.find("is_use_cached_data=leaders_key_cache"), std::string::npos);
}

class LeadersScreenshots : public HttpFixture {
  protected:
    void SetUp() override {
        HttpFixture::SetUp();
        HttpSystem::SetBaseUrl(demo.BaseUrl());
        FreshSaveStore::ForgetSession();
        SceneSystem::Instance().ResetForTests();
    }
    void TearDown() override {
        if (screens.IsOpen()) screens.Close();
        SceneSystem::Instance().ResetForTests();
        HttpFixture::TearDown();
    }
    ServerProcess demo{{"--demo"}};
    HeadlessScreenshots screens;
};

TEST_F(LeadersScreenshots, LostGameAndMenuOpenedPanels) {
    if (!screens.Open("leaders")) GTEST_SKIP() << "no headless renderer";
    ProgressSystem::Instance().Score.Set(120);
    struct Case {
        LeaderMode mode;
        const char* file;
    };
    for (const Case& c :
         {Case{LeaderMode::lose, "leaders_lose.png"}, Case{LeaderMode::none, "leaders_none.png"}}) {
        // Level 1 behind the panel, opened from its own rewards menu as its leaders button does.
        ASSERT_TRUE(LevelRewardsMenu::OpenInLevelOne("LeadersButton"));
        LeadersPanel panel = LeadersPanel::InScene();
        ASSERT_NE(panel.container, nullptr);
        ASSERT_TRUE(StepUntil([&] { return panel.Board().find("Top players") == 0; })) << panel.Board();
        // The board took as long as the server did; the game over's call comes after the opening.
        if (c.mode != LeaderMode::none) panel.manager->DisplayLeadersBoard(c.mode);
        StepFrames(40); // the slide has ended; confetti in the air
        const std::string board = panel.Board();
        EXPECT_EQ(std::count(board.begin(), board.end(), '\n'), 12) << board;
        EXPECT_EQ(panel.PlayAgainShown(), c.mode == LeaderMode::lose);
        EXPECT_TRUE(screens.Shot(c.file));
    }
}

} // namespace
