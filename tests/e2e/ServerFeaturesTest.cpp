/*
 * Runs a real server for each test and talks to it over HTTP as the game would, checking friend
 * codes, bonuses, the leaderboard, share pages, notices and site pages by their answers alone.
 * Later requests are built from earlier answers, so the order matters: an account is confirmed
 * before it asks for a code, a code is registered before there is a bonus to list, and the id in
 * that list is what collects the bonus.
 */
#include "e2e/ServerRequests.h"
#include "support/ServerProcess.h"

#include <gtest/gtest.h>
#include <regex>

using ServerRequests::Identity;
using ServerRequests::ResultReport;

namespace {

// The ASSERT lines leave just this helper when they fail; the calling test goes on and fails again
// at its next request, so the first failure printed is the one to read.
void RegisterConfirmed(ServerProcess& server, ServerClient& client, const std::string& name,
                       const std::string& email) {
    ASSERT_EQ(ServerRequests::Register(client, name, email), 200);
    // The link comes from the server's log, where the wait ends once the line for this address
    // appears; an empty text means there was no such line.
    const std::string link = ServerRequests::ConfirmationLink(server, email);
    ASSERT_FALSE(link.empty());
    ASSERT_EQ(client.Send("GET", link, "", "").status, 200);
}

} // namespace

TEST(ServerFeaturesTest, FriendCodesCreditBothFriendsOnce) {
    ServerProcess server;
    ServerClient client(server.BaseUrl());
    RegisterConfirmed(server, client, "Ada", "ada@example.org");
    RegisterConfirmed(server, client, "Bob", "bob@example.org");
    const ServerAnswer own =
        client.Post("/api/v1/referrals/create-code-by-emitter", Identity("ada@example.org"));
    ASSERT_EQ(own.status, 200);
    const std::string code = own.Json().Find("code")->GetString();
    // Asking a second time must give back the same code, so a code already handed to friends stays
    // valid.
    EXPECT_EQ(client.Post("/api/v1/referrals/create-code-by-emitter", Identity("ada@example.org"))
                  .Json()
                  .Find("code")
                  ->GetString(),
              code);

    // Gives just the status, since each refusal has its own: 400 for one's own code, 404 for an
    // unknown one and 409 for a repeat.
    auto registerCode = [&](const std::string& email, const std::string& text) {
        JsonDictionary fields = Identity(email);
        fields.Set("code", text);
        return client.Post("/api/v1/referrals/register-code-by-inviter", fields).status;
    };
    EXPECT_EQ(registerCode("ada@example.org", code), 400) << "own code";
    EXPECT_EQ(registerCode("bob@example.org", "NOSUCH99"), 404);
    EXPECT_EQ(registerCode("bob@example.org", code), 200);
    EXPECT_EQ(registerCode("bob@example.org", code), 409);

    const ServerAnswer list = client.Get("/api/v1/bonuses", Identity("bob@example.org"));
    ASSERT_EQ(list.status, 200) << list.body;
    const JsonList rows = list.Json().Find("bonuses")->GetList();
    // One registration by Bob gives him one row, although he sent the code twice; the ASSERT also
    // guards the rows[0] reads below.
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(JsonParser::ToText(*rows[0].Find("is_received")), "0");
    JsonDictionary mark = Identity("bob@example.org");
    mark.Set("bonus_earned_uuid", rows[0].Find("bonus_earned_uuid")->GetString());
    mark.Set("emitter_game_id", 73);
    const ServerAnswer received = client.Post("/api/v1/bonus/received", mark);
    ASSERT_EQ(received.status, 200);
    EXPECT_EQ(received.Json().Find("type_id")->GetString(), "2");
    EXPECT_EQ(received.Json().Find("value")->GetInt32(), 100);
    // The same request again answers 499, a status apart from 404, so a bonus already collected
    // can be told from one that is not the player's.
    EXPECT_EQ(client.Post("/api/v1/bonus/received", mark).status, 499);
    // Changing the e-mail alone is enough to become Ada, because both test accounts use the same
    // password; the 404 is therefore about the bonus and not the login.
    mark.Set("email", "ada@example.org");
    EXPECT_EQ(client.Post("/api/v1/bonus/received", mark).status, 404) << "another player's bonus";
    EXPECT_EQ(
        client.Get("/api/v1/bonuses", Identity("ada@example.org")).Json().Find("bonuses")->GetList().size(),
        1u);
}

TEST(ServerFeaturesTest, SilentReportsFillTheBoardAndTheSharePage) {
    ServerProcess server;
    ServerClient client(server.BaseUrl());
    // The name carries markup on purpose: the board returns it as plain text, while the share page
    // must escape it. The report is kept because its iv and data also make up the share link.
    const JsonDictionary adaReport = ResultReport("Ada <b>", "ada@example.org", 500);
    EXPECT_EQ(client.Post("/api/v1/leaders/share", adaReport).status, 200);
    EXPECT_EQ(client.Post("/api/v1/leaders/share", adaReport).status, 200)
        << "a replay is answered, stored once";
    EXPECT_EQ(client.Post("/api/v1/leaders/share", ResultReport("Bob", "bob@example.org", 900)).status, 200);
    JsonDictionary broken = ResultReport("Eve", "eve@example.org", 1);
    // The data starts with the checksum of the record, so overwriting its first four characters
    // leaves a report whose checksum no longer fits its content.
    broken.Set("data", "0000" + broken.Find("data")->GetString().substr(4));
    EXPECT_EQ(client.Post("/api/v1/leaders/share", broken).status, 400);

    // The board greets the asking player by e-mail: 900 points put Bob first, and Ada's 500 put
    // her second, both in the list and in her own line.
    const ServerAnswer board = client.Get(
        "/api/v1/leaders", {{"email", "ada@example.org"}, {"name", "Ada"}, {"resultId", 14}, {"1", 500}});
    ASSERT_EQ(board.status, 200) << board.body;
    const std::string text = board.Json().Find("leaders")->GetString();
    EXPECT_NE(text.find("1. Bob - 900 points"), std::string::npos) << text;
    EXPECT_NE(text.find("You: 2. Ada <b> - 500 points"), std::string::npos) << text;

    // The share link holds the encrypted record itself, first iv and then data. It is opened with
    // no signature, as a browser would open it.
    const ServerAnswer page = client.Send(
        "GET", "/share/" + adaReport.Find("iv")->GetString() + "/" + adaReport.Find("data")->GetString(), "",
        "");
    EXPECT_EQ(page.status, 200);
    EXPECT_NE(page.body.find("Ada &lt;b&gt;"), std::string::npos) << "outside text is escaped";
    EXPECT_NE(page.body.find("500"), std::string::npos);
    EXPECT_EQ(
        client.Send("GET", "/share/" + std::string(32, '0') + "/0000" + std::string(32, '0'), "", "").status,
        400);
}

TEST(ServerFeaturesTest, SilentReportsOutsideTheGamesBoundsAreRefused) {
    ServerProcess server;
    ServerClient client(server.BaseUrl());
    // Names are JSON texts inside the record: escapes are what a forged report would use.
    const struct {
        // A doubled backslash in these names leaves a JSON escape in the record, which becomes the
        // real character when the record is parsed. U+202E reverses text direction and U+0007 is a
        // control character, so both are refused, while U+00EB is an ordinary letter and passes.
        std::string name;
        // The cases sit on both sides of each bound: scores 0 and 99999 pass while -1 and 100000
        // fail, and levels 1 and 14 pass while 0 and 15 fail.
        int score, level;
        long status;
    } cases[] = {
        {"Ada", 500, 4, 200},         {"Max", 99999, 14, 200},    {"Min", 0, 1, 200},
        {"Big", 100000, 4, 400},      {"Low", -1, 4, 400},        {"Zero", 500, 0, 400},
        {"Far", 500, 15, 400},        {"Neg", 500, -3, 400},      {"Rlo\\u202eevil", 500, 4, 400},
        {"Bell\\u0007", 500, 4, 400}, {"Zo\\u00eb", 500, 4, 200},
    };
    // Also numbers the e-mail addresses. It grows after a 200, so each accepted report has an
    // address of its own: Ada is p0, Max p1 and Min p2. The refused ones all use p3, which Zo then
    // takes.
    int accepted = 0;
    for (const auto& c : cases) {
        const ServerAnswer answer = client.Post(
            "/api/v1/leaders/share",
            ResultReport(c.name, "p" + std::to_string(accepted) + "@example.org", c.score, c.level));
        EXPECT_EQ(answer.status, c.status)
            << c.name << " " << c.score << " " << c.level << " " << answer.body;
        accepted += answer.status == 200;
    }
    const ServerAnswer board = client.Get("/api/v1/leaders", {{"name", "Ada"}, {"resultId", 14}});
    const std::string text = board.Json().Find("leaders")->GetString();
    EXPECT_EQ(text.find("Big"), std::string::npos) << text;
    EXPECT_EQ(text.find("evil"), std::string::npos) << text;
    EXPECT_NE(text.find("Max - 99999 points, level 14"), std::string::npos) << text;
}

TEST(ServerFeaturesTest, NoticesAndSitePagesAnswer) {
    ServerProcess server;
    ServerClient client(server.BaseUrl());
    const JsonDictionary version = client.Get("/api/v1/version", {}).Json();
    EXPECT_TRUE(version.Contains("latest_version") && version.Contains("latest_version_message"));
    const JsonDictionary banner = client.Get("/api/v1/a/rb", {}).Json();
    for (const char* key : {"img", "url", "isEnabled", "timeRefresh", "maxCountErrors"})
        EXPECT_TRUE(banner.Contains(key)) << key;
    const std::vector<uint8_t> png = Crypto::Base64Decode(banner.Find("img")->GetString());
    ASSERT_GT(png.size(), 8u);
    // A PNG file starts with one non-text byte and then the letters PNG, so bytes 1 to 3 are
    // compared; the size check above keeps that slice inside the data.
    EXPECT_EQ(std::string(png.begin() + 1, png.begin() + 4), "PNG");
    const JsonDictionary subscribe = client.Get("/api/v1/subscribe", {}).Json();
    ASSERT_TRUE(subscribe.Contains("subscribe_info_message"));
    EXPECT_FALSE(subscribe.Find("social_network")->GetDictionary().empty());
    // Site pages are opened from a browser, so they must answer without a signature and accept the
    // extra query text.
    for (const char* page : {"/?utm_source=app", "/bonuses?utm_source=app",
                             "/info/terms-of-service?utm_source=app", "/info/privacy-policy?utm_source=app"})
        EXPECT_EQ(client.Send("GET", page, "", "").status, 200) << page;
    // An earned reward has nothing on its "from" side, so those fields are empty texts, and its
    // amounts come as texts. The exchange below mixes numbers and texts; the server has to take
    // both forms.
    EXPECT_EQ(client
                  .Post("/api/v1/progress/earned", {{"from_progress_type_id", ""},
                                                    {"from_progress_amount", ""},
                                                    {"to_progress_type_id", "2"},
                                                    {"to_progress_amount", "50"},
                                                    {"exchange_code", "earned_daily_bonus"},
                                                    {"multiplier", "1"},
                                                    {"note", "streakDay 1"}})
                  .status,
              200);
    EXPECT_EQ(client
                  .Post("/api/v1/progress/exchanged", {{"from_progress_type_id", 2},
                                                       {"from_progress_amount", 100},
                                                       {"to_progress_type_id", "4"},
                                                       {"to_progress_amount", 1},
                                                       {"exchange_code", "sw"},
                                                       {"product_type", "progress"}})
                  .status,
              200);
}
