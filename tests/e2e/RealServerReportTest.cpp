// Error and statistics reports of the game, as the reference server stores them.
#include "e2e/RealServerFixture.h"
#include "e2e/ServerRelay.h"
#include "persistence/SaveSystem.h"
#include "server_api/GameStatsSystem.h"

#include <gtest/gtest.h>

namespace {

class RealServerReportTest : public RealServerFixture {};

// Repeats are told apart by message and context together: four calls with the same message, two
// with a context and two without, end as two rows.
TEST_F(RealServerReportTest, AnErrorLoggedTwiceIsStoredOnce) {
    DebugSystem::Instance().Error("Boom", std::string("AudioSystem"));
    DebugSystem::Instance().Error("Boom", std::string("AudioSystem"));
    DebugSystem::Instance().Error("Boom");
    DebugSystem::Instance().Error("Boom");
    // Two rows alone are not enough to stop on, as a repeated report could still be under way; the
    // client must have nothing in flight as well.
    ASSERT_TRUE(StepUntil([&] {
        return Rows("SELECT id FROM error_reports").size() >= 2 && HttpClient::Instance().inFlight() == 0;
    }));
    // A few more frames give a late duplicate the chance to leave and show up as an extra row.
    StepFrames(5);
    const std::string installKey = SaveSystem::Instance().LoadData<std::string>(SaveSystem::UI_KEY, "");
    // Both reports leave in the same frame, so the order of the rows is not fixed.
    const auto rows = Rows("SELECT description, context, type_id, install_key FROM error_reports "
                           "ORDER BY context DESC");
    // Descending order puts "AudioSystem" before the empty context, which makes the comparison
    // independent of arrival order.
    EXPECT_EQ(rows, (std::vector<DatabaseRow>{{"Boom", "AudioSystem", "1", installKey},
                                              {"Boom", "", "1", installKey}}));
}

// Sends the reports through a relay, so that a test can hold the body the client sent against the
// row the server stored.
class RealServerStatsTest : public RealServerFixture {
  protected:
    // The base SetUp points the client at the server itself, so the relay's address has to be set
    // after it. The old instance is dropped before the new component is created, so a test does
    // not go on with the reporter of an earlier one.
    void SetUp() override {
        RealServerFixture::SetUp();
        HttpSystem::SetBaseUrl(relay.BaseUrl());
        GameStatsSystem::Instance.reset();
        stats = SceneManager::Instance().CreateObject("GameStatsSystem")->AddComponent<GameStatsSystem>();
    }
    // One report at a time, so that the server's rows keep the order of the reports.
    void Report(int32_t actionId, const std::string& description) {
        stats->SaveStartAction(actionId, description);
        EXPECT_TRUE(AllDelivered());
    }

    // Base class members are built first, so the server already has its address when the relay
    // asks for it, and the relay is destroyed before the server.
    ServerRelay relay{server.BaseUrl()};
    GameStatsSystem* stats = nullptr;
};

TEST_F(RealServerStatsTest, TheServerStoresEachReportAsSentWithFrameRatesOnTheFirstWinOnly) {
    stats->SetExtraParams({{"trip", 3}});
    // Two seconds of game time at a steady 1/60 s, run before the first win so that the average,
    // lowest and highest frame rates all come out as 60.
    StepFrames(120, 1.0 / 60);
    Report(GameStatsSystem::ACTION_START, "go");
    Report(GameStatsSystem::ACTION_WIN, "won");
    Report(GameStatsSystem::ACTION_LOSE, "lost");
    Report(GameStatsSystem::ACTION_WIN, "won again");

    const std::vector<RecordedRequest> sent = relay.Requests();
    // Row i is compared with request i below, so both lists need the same four entries.
    ASSERT_EQ(sent.size(), 4u);
    std::vector<std::string> keys;
    for (const auto& [key, value] : JsonParser::ParseJsonToDictionary(sent[0].body))
        keys.push_back(key);
    // The report's own eight fields come first, then the eight common parameters that also end the
    // registration body.
    EXPECT_EQ(keys, (std::vector<std::string>{"wh", "action_id", "progresses", "description", "game_timer",
                                              "is_first", "position", "extra_params", "game_id", "rp_id",
                                              "platform_id", "app_ver", "game_store", "ir", "ut", "ui"}));

    const auto rows = Rows("SELECT action_id, description, is_first, wh, game_timer, position, progresses, "
                           "extra_params, install_key FROM statistics ORDER BY id");
    ASSERT_EQ(rows.size(), 4u);
    // Only the first win has the frame rates appended: "won" grows by three figures, while "won
    // again" is stored as passed.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"1", "go"}, {"7", "won, fps:60, fpsMin:60, fpsMax:60"}, {"8", "lost"}, {"7", "won again"}};
    for (size_t i = 0; i < rows.size(); ++i) {
        const JsonDictionary fields = JsonParser::ParseJsonToDictionary(sent[i].body);
        // Rows hold text, so the sent value is turned into text before comparing. Find's result is
        // dereferenced, so the key must be in the body.
        auto text = [&](const char* key) { return JsonParser::ToText(*fields.Find(key)); };
        EXPECT_EQ(rows[i][0], expected[i].first) << i;
        EXPECT_EQ(rows[i][1], expected[i].second) << i;
        // This flag marks the first report of all, here the start action, and not the first win.
        EXPECT_EQ(rows[i][2], i == 0 ? "1" : "0") << i;
        // Every other stored value is the one the client sent.
        EXPECT_EQ(rows[i][3], text("wh")) << i;
        EXPECT_EQ(rows[i][4], text("game_timer")) << i;
        EXPECT_EQ(rows[i][5], "(,,)") << i;
        EXPECT_EQ(rows[i][6], text("progresses")) << i;
        EXPECT_EQ(rows[i][7], "{\"trip\": 3}") << i;
        EXPECT_EQ(rows[i][8], text("ui")) << i;
    }
    // An empty object would pass the comparison with the sent value, so the stored text must also
    // parse to at least one field.
    EXPECT_TRUE(JsonParser::ParseJsonToDictionary(rows[0][6]).size() > 0) << rows[0][6];
}

} // namespace
