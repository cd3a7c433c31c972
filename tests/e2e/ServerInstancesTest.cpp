// Several servers on one PostgreSQL database, as behind a load balancer: whatever one of them stored
// (accounts, confirmation tokens, results, friend codes and bonuses) the others serve, and what must
// happen once happens once when both are asked at once.
#include "e2e/ServerDatabase.h"
#include "e2e/ServerRequests.h"
#include "support/PostgresCluster.h"
#include "support/ServerProcess.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <memory>
#include <sys/wait.h>
#include <thread>

using ServerRequests::Identity;

namespace {

// Gives each test a new database with two servers on it and a client for each. Tests write through
// one client and read through the other, so an answer that relied on one server's own memory would
// show up as a difference.
class ServerInstancesTest : public testing::Test {
  protected:
    // A destructor's body runs before the members are destroyed, so the database is dropped while
    // both server objects still exist. The start test below clears its servers first instead.
    ~ServerInstancesTest() override { PostgresCluster::Shared().DropDatabase(database); }

    JsonDictionary Fields(const std::string& email, const char* key, const JsonValue& value) {
        JsonDictionary fields = Identity(email);
        fields.Set(key, value);
        return fields;
    }
    // Registers through the first server and confirms through the second, so even the setup
    // crosses servers. The link must be looked up in the first one's log, as that server handled
    // the registration; it is a path without a host, so either client can open it.
    void RegisterConfirmed(const std::string& name, const std::string& email) {
        ASSERT_EQ(ServerRequests::Register(toFirst, name, email), 200);
        const std::string link = ServerRequests::ConfirmationLink(first, email);
        ASSERT_FALSE(link.empty());
        ASSERT_EQ(toSecond.Send("GET", link, "", "").status, 200);
    }
    // Asks as Ada with a current score of 0 whichever client is used, so the two servers' texts
    // can be compared whole.
    std::string Board(ServerClient& client) {
        const ServerAnswer answer = client.Get(
            "/api/v1/leaders", {{"email", "ada@example.org"}, {"name", "Ada"}, {"resultId", 8}, {"1", 0}});
        EXPECT_EQ(answer.status, 200) << answer.body;
        // Kept in a local because Find gives a pointer into it. If "leaders" is missing, the
        // result is an empty text and the caller's comparison fails instead of a null pointer
        // being read.
        const JsonDictionary json = answer.Json();
        const JsonValue* leaders = json.Find("leaders");
        return leaders ? leaders->GetString() : "";
    }

    // Members are created in this order, and it matters: the database has to exist before the
    // servers get it, and the servers have to run before their base URLs are read.
    std::string database = PostgresCluster::Shared().CreateDatabase();
    // The empty first braces mean no extra command line arguments.
    ServerProcess first{{}, database};
    ServerProcess second{{}, database};
    ServerClient toFirst{first.BaseUrl()};
    ServerClient toSecond{second.BaseUrl()};
};

} // namespace

TEST_F(ServerInstancesTest, AnAccountMadeThroughOneIsConfirmedAndUsedThroughTheOther) {
    ASSERT_EQ(ServerRequests::Register(toFirst, "Ada", "ada@example.org"), 200);
    const std::string link = ServerRequests::ConfirmationLink(first, "ada@example.org");
    ASSERT_FALSE(link.empty());
    // Asking for a friend code needs a confirmed account, which makes it a handy probe: 403 shows
    // that registering alone is not enough.
    EXPECT_EQ(toFirst.Post("/api/v1/referrals/create-code-by-emitter", Identity("ada@example.org")).status,
              403)
        << "not confirmed yet";
    EXPECT_EQ(toSecond.Send("GET", link, "", "").status, 200) << "the token is in the shared database";
    // The second server used the token up, so the first must look in the database and find it
    // gone.
    EXPECT_EQ(toFirst.Send("GET", link, "", "").status, 404) << "and it is spent for both";

    const ServerAnswer login = toSecond.Post("/api/v1/login", Identity("ada@example.org"));
    EXPECT_EQ(login.status, 200) << login.body;
    const JsonDictionary account = toFirst.Get("/api/v1/account", Identity("ADA@example.org")).Json();
    // Stops the test here if the field is missing, since the next line dereferences it.
    ASSERT_NE(account.Find("is_confirmed"), nullptr) << "the account is found by any letter case";
    EXPECT_EQ(JsonParser::ToText(*account.Find("is_confirmed")), "True");
    EXPECT_EQ(ServerRequests::Register(toSecond, "Ada again", "Ada@Example.ORG"), 409)
        << "one account per address, whichever server and letter case";
}

// Ada reports 500 through the first server and 800 through the second, with her address in another
// letter case. Merged into one row she stands between Bob's 900 and Cy's 700; had the 500 stayed,
// she would be third.
TEST_F(ServerInstancesTest, BothShowTheSameBoard) {
    const struct {
        ServerClient* through;
        const char* name;
        const char* email;
        int score;
    } reports[] = {
        {&toFirst, "Ada", "ada@example.org", 500},
        {&toSecond, "Bob", "bob@example.org", 900},
        {&toFirst, "Cy", "cy@example.org", 700},
        {&toSecond, "Ada", "ADA@example.org", 800},
    };
    for (const auto& r : reports)
        ASSERT_EQ(
            r.through->Post("/api/v1/leaders/share", ServerRequests::ResultReport(r.name, r.email, r.score))
                .status,
            200);
    const std::string board = Board(toFirst);
    // The whole texts are compared first; the lines below then check that this shared text is also
    // the right one.
    EXPECT_EQ(Board(toSecond), board);
    EXPECT_NE(board.find("1. Bob - 900 points"), std::string::npos) << board;
    EXPECT_NE(board.find("2. Ada - 800 points"), std::string::npos) << "one row per player: " << board;
    EXPECT_NE(board.find("3. Cy - 700 points"), std::string::npos) << board;
}

TEST_F(ServerInstancesTest, AFriendCodeRegisteredThroughOneIsPaidOnceThroughTheOther) {
    RegisterConfirmed("Ada", "ada@example.org");
    RegisterConfirmed("Bob", "bob@example.org");
    const ServerAnswer code =
        toFirst.Post("/api/v1/referrals/create-code-by-emitter", Identity("ada@example.org"));
    ASSERT_EQ(code.status, 200);
    const std::string text = code.Json().Find("code")->GetString();
    EXPECT_EQ(toSecond.Post("/api/v1/referrals/create-code-by-emitter", Identity("ada@example.org"))
                  .Json()
                  .Find("code")
                  ->GetString(),
              text);
    ASSERT_EQ(
        toSecond.Post("/api/v1/referrals/register-code-by-inviter", Fields("bob@example.org", "code", text))
            .status,
        200);
    // The repeat goes to the server that did not take the registration, so its 409 must come from
    // the stored data.
    EXPECT_EQ(
        toFirst.Post("/api/v1/referrals/register-code-by-inviter", Fields("bob@example.org", "code", text))
            .status,
        409);

    // Ada's bonus: seen through the first, collected through the second, refused through the first.
    const JsonList adas =
        toFirst.Get("/api/v1/bonuses", Identity("ada@example.org")).Json().Find("bonuses")->GetList();
    // Guards adas[0] below, and shows that one registration credited Ada once.
    ASSERT_EQ(adas.size(), 1u);
    JsonDictionary mark =
        Fields("ada@example.org", "bonus_earned_uuid", adas[0].Find("bonus_earned_uuid")->GetString());
    mark.Set("emitter_game_id", 73);
    EXPECT_EQ(toSecond.Post("/api/v1/bonus/received", mark).status, 200);
    EXPECT_EQ(toFirst.Post("/api/v1/bonus/received", mark).status, 499);

    // Bob's bonus: eight requests at once, half through each server; one is paid.
    const JsonList bobs =
        toSecond.Get("/api/v1/bonuses", Identity("bob@example.org")).Json().Find("bonuses")->GetList();
    ASSERT_EQ(bobs.size(), 1u);
    JsonDictionary bobMark =
        Fields("bob@example.org", "bonus_earned_uuid", bobs[0].Find("bonus_earned_uuid")->GetString());
    bobMark.Set("emitter_game_id", 73);
    // Sized before the threads start, so each thread writes an element of its own and nothing is
    // reallocated or needs a lock.
    std::vector<long> statuses(8);
    std::vector<std::thread> askers;
    for (size_t i = 0; i < statuses.size(); ++i)
        askers.emplace_back([&, i] {
            // Each thread has its own client. Odd numbers go to the second server and even ones to
            // the first, four each, so the race runs both inside one server and between the two.
            ServerClient client(i % 2 ? second.BaseUrl() : first.BaseUrl());
            statuses[i] = client.Post("/api/v1/bonus/received", bobMark).status;
        });
    for (auto& asker : askers)
        asker.join();
    EXPECT_EQ(std::count(statuses.begin(), statuses.end(), 200), 1);
    // One 200 and seven 499 add up to all eight requests, which leaves no room for a server error
    // or a lost connection among them.
    EXPECT_EQ(std::count(statuses.begin(), statuses.end(), 499), 7);
    // The two rows are Ada's bonus, collected earlier, and Bob's, collected in the race.
    EXPECT_EQ(QueryRows(database, "SELECT COUNT(*) FROM bonuses WHERE is_received = 1"),
              (std::vector<DatabaseRow>{{"2"}}));
}

TEST(ServerInstancesStartTest, ServersStartingAtOnceOnOneDatabaseTakeEachStepOnce) {
    PostgresCluster& cluster = PostgresCluster::Shared();
    const std::string database = cluster.CreateDatabase();
    // All three slots exist before any thread starts, so the element a thread fills does not move
    // while it does so.
    std::vector<std::unique_ptr<ServerProcess>> servers(3);
    std::vector<std::thread> starting;
    for (auto& server : servers)
        starting.emplace_back(
            [&] { server = std::make_unique<ServerProcess>(std::vector<std::string>{}, database); });
    // Every start must be over before the pointers and logs are read; the threads write to the
    // vector without a lock.
    for (auto& thread : starting)
        thread.join();
    std::string applied;
    for (auto& server : servers) {
        ASSERT_TRUE(server && server->IsRunning());
        // The searched text is 24 characters long, so the part after it is cut out and any line
        // end dropped: "database steps applied: 1, 2" adds "1, 2;" to the result. A server that
        // logs no such line adds nothing.
        for (const std::string& line : server->LogLines())
            if (const size_t at = line.find("database steps applied: "); at != std::string::npos)
                applied += line.substr(at + 24, line.find_last_not_of("\r\n") + 1 - at - 24) + ";";
    }
    // Each step's line comes from whichever server took it; together they name each step once.
    EXPECT_TRUE(applied == "1, 2;" || applied == "1;2;" || applied == "2;1;") << applied;
    // The table must agree with the logs: one row for each version, even though three servers
    // tried at once.
    EXPECT_EQ(QueryRows(database, "SELECT version FROM schema_migrations ORDER BY version"),
              (std::vector<DatabaseRow>{{"1"}, {"2"}}));
    // Stops the servers before the drop, so that none of them still holds a connection to the
    // database.
    servers.clear();
    cluster.DropDatabase(database);
}

// A database the server cannot reach stops it at start with a line that says why.
TEST(ServerInstancesStartTest, AnUnreachableDatabaseStopsTheServerWithAMessage) {
    // This address leads to the running cluster but names a database it does not have; the other
    // case points at a folder that does not exist. Both must end with the same message.
    const std::string missingDatabase = PostgresCluster::Shared().Url("no_such_database");
    const std::string cases[] = {"postgresql:///zorvantis?host=/nonexistent-folder", missingDatabase};
    for (const std::string& url : cases) {
        // If the server starts after all, timeout ends it after 10 seconds with status 124, so the
        // test fails and does not hang. The quotes keep the shell from reading the question mark
        // in the address, and 2>&1 brings error output into the pipe.
        const std::string command = "timeout 10 " + std::string(ZORVANTIS_TEST_BINARY_DIR) +
                                    "/server/zorvantis-server --port 0 --db '" + url + "' 2>&1";
        std::string output;
        FILE* pipe = popen(command.c_str(), "r");
        char buffer[512];
        while (fgets(buffer, sizeof buffer, pipe))
            output += buffer;
        const int status = pclose(pipe);
        // -1 stands for a process ended by a signal, so a crash is not taken for the orderly exit
        // with 1.
        EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 1) << url << "\n" << output;
        EXPECT_NE(output.find("zorvantis-server: cannot connect to PostgreSQL"), std::string::npos) << output;
        EXPECT_EQ(output.find("listening on"), std::string::npos) << output;
    }
}

// PostgreSQL restarted or its backends ended: the server's pooled connections are renewed before
// use, and the requests after it are served as before.
TEST_F(ServerInstancesTest, ConnectionsTheDatabaseClosedAreRenewedBeforeTheNextRequest) {
    // Leaves the first server with connections that have been used. Each score differs, so no
    // report is a replay of another.
    for (int i = 0; i < 4; ++i)
        ASSERT_EQ(toFirst
                      .Post("/api/v1/leaders/share",
                            ServerRequests::ResultReport("Ada", "ada@example.org", 100 + i))
                      .status,
                  200);
    // Ends every backend on this database except the one running the query, which would otherwise
    // cut itself off before answering.
    ASSERT_TRUE(PostgresCluster::Execute(database,
                                         "SELECT pg_terminate_backend(pid) FROM pg_stat_activity "
                                         "WHERE datname = current_database() AND pid <> pg_backend_pid()"));
    // pg_terminate_backend just sends a signal, so the backends get a moment to end before the
    // next request.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    int served = 0;
    for (int i = 0; i < 40; ++i)
        served += toFirst
                      .Post("/api/v1/leaders/share",
                            ServerRequests::ResultReport("Ada", "ada@example.org", 200 + i))
                      .status == 200;
    EXPECT_EQ(served, 40);
    // 4 reports before the cut and 40 after it make 44: none was lost and none was stored twice.
    EXPECT_EQ(QueryRows(database, "SELECT COUNT(*) FROM results"), (std::vector<DatabaseRow>{{"44"}}));
}
