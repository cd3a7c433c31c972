// Two server instances behind nginx on one PostgreSQL database, started by server/deploy/run-local:
// an account made on one instance works on the other, both show the same board, and a writer load
// through nginx survives one instance being killed and started again without a row lost or doubled.
#include "e2e/ServerRequests.h"
#include "support/ServerProcess.h"
#include "support/TopologyRun.h"

#include <algorithm>
#include <atomic>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <regex>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int WRITERS = 16;

class DeployTopologyTest : public testing::Test {
  protected:
    // One topology for the suite, started by the first test (so that a failed start fails a test).
    void SetUp() override {
        const std::string missing = TopologyRun::MissingTools();
        if (!missing.empty()) GTEST_SKIP() << "not installed:" << missing << " (scripts/setup installs them)";
        // No request limits: the writers all come from one address. Cheap password hashes for the test.
        if (!topology)
            topology = std::make_unique<TopologyRun>(std::vector<std::string>{
                "--instances", "2", "--rate-limit", "0", "--", "--pbkdf2-iterations", "1000"});
    }
    static void TearDownTestSuite() { topology.reset(); }

    // A client of nginx; its certificate is the script's own self-signed one.
    static std::unique_ptr<ServerClient> ThroughNginx(const std::string& installKey) {
        auto client = std::make_unique<ServerClient>(topology->BaseUrl(), installKey);
        client->SkipCertificateCheck();
        return client;
    }

    static inline std::unique_ptr<TopologyRun> topology;
};

JsonDictionary Statistic(const std::string& description) {
    return {{"wh", "1920x1080"},
            {"action_id", 1},
            {"progresses", JsonDictionary{{"5", "5"}, {"1", 0}}},
            {"description", description},
            {"game_timer", "1.5"},
            {"is_first", "0"},
            {"position", "(1.00, 2.00, 0.00)"}};
}

// Runs its work when the scope ends, also when an assertion ends a test early.
struct AtScopeEnd {
    std::function<void()> work;
    ~AtScopeEnd() { work(); }
};

struct Post {
    std::string description;
    long status;
    Clock::time_point sent, answered;
};

} // namespace

TEST_F(DeployTopologyTest, AnAccountMadeOnOneInstanceWorksOnTheOther) {
    ServerClient first(topology->InstanceUrl(1)), second(topology->InstanceUrl(2));
    const JsonDictionary identity = ServerRequests::Identity("ann@example.org");
    ASSERT_EQ(ServerRequests::Register(first, "Ann", "ann@example.org"), 200);
    EXPECT_EQ(ServerRequests::Register(second, "Ann", "ann@example.org"), 409)
        << "the other instance knows the address is taken";

    std::smatch link;
    const std::string log = topology->InstanceLog(1);
    ASSERT_TRUE(std::regex_search(log, link,
                                  std::regex("confirmation link for ann@example.org: (https://[^/ ]+)"
                                             "(/confirm-email/[0-9a-f]{64})")))
        << log;
    EXPECT_EQ(link[1].str(), topology->BaseUrl()) << "the link points at nginx, not at an instance";
    EXPECT_EQ(second.Send("GET", link[2].str(), "", "").status, 200) << "confirmed on the other instance";
    EXPECT_EQ(first.Send("GET", link[2].str(), "", "").status, 404) << "and used up on both";

    const ServerAnswer login = ThroughNginx("AnnKey")->Post("/api/v1/login", identity);
    EXPECT_EQ(login.status, 200) << login.body;
    const ServerAnswer account = second.Get("/api/v1/account", identity);
    ASSERT_EQ(account.status, 200) << account.body;
    EXPECT_EQ(JsonParser::ToText(*account.Json().Find("is_confirmed")), "True") << account.body;

    EXPECT_EQ(first.Post("/api/v1/leaders/share", ServerRequests::ResultReport("Ann", "ann@example.org", 700))
                  .status,
              200);
    EXPECT_EQ(
        second.Post("/api/v1/leaders/share", ServerRequests::ResultReport("Bob", "bob@example.org", 900))
            .status,
        200);
    const JsonDictionary boardFields{
        {"email", "ann@example.org"}, {"name", "Ann"}, {"resultId", 14}, {"1", 700}};
    const ServerAnswer fromFirst = first.Get("/api/v1/leaders", boardFields);
    const ServerAnswer fromSecond = second.Get("/api/v1/leaders", boardFields);
    ASSERT_EQ(fromFirst.status, 200) << fromFirst.body;
    ASSERT_EQ(fromSecond.status, 200) << fromSecond.body;
    const std::string board = fromFirst.Json().Find("leaders")->GetString();
    EXPECT_EQ(fromSecond.Json().Find("leaders")->GetString(), board);
    EXPECT_NE(board.find("1. Bob - 900 points"), std::string::npos) << board;
    EXPECT_NE(board.find("You: 2. Ann - 700 points"), std::string::npos) << board;
}

TEST_F(DeployTopologyTest, EveryAcknowledgedPostIsStoredOnceWhileAnInstanceIsKilledAndRestarted) {
    std::atomic<bool> isStopping{false};
    std::atomic<int> acknowledged{0};
    std::vector<std::vector<Post>> posts(WRITERS);
    std::vector<std::thread> writers;
    for (int w = 0; w < WRITERS; ++w) {
        writers.emplace_back([&, w] {
            const auto client = ThroughNginx("TopologyKey" + std::to_string(w));
            for (int i = 0; !isStopping; ++i) {
                Post post{"topology " + std::to_string(w) + "-" + std::to_string(i), 0, Clock::now(), {}};
                post.status = client->Post("/api/v1/statistic", Statistic(post.description)).status;
                post.answered = Clock::now();
                acknowledged += post.status == 200;
                posts[w].push_back(std::move(post));
            }
        });
    }
    const auto stopWriters = [&] {
        isStopping = true;
        for (auto& writer : writers)
            if (writer.joinable()) writer.join();
    };
    // Also when an assertion ends the test early: a running thread must not be destroyed.
    const AtScopeEnd joinAtExit{stopWriters};
    const auto waitFor = [](auto isDone, std::chrono::seconds limit) {
        const auto deadline = Clock::now() + limit;
        while (!isDone() && Clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        return isDone();
    };
    const auto servedSinceLastStart = [&](int n) {
        const std::string log = topology->InstanceLog(n);
        const size_t start = log.rfind("listening on");
        size_t count = 0;
        for (size_t at = log.find("POST /api/v1/statistic 200", start); at != std::string::npos;
             at = log.find("POST /api/v1/statistic 200", at + 1))
            ++count;
        return count;
    };

    EXPECT_TRUE(waitFor([&] { return acknowledged >= 500; }, std::chrono::seconds(30)))
        << "the load is running";
    EXPECT_TRUE(waitFor([&] { return servedSinceLastStart(1) >= 50; }, std::chrono::seconds(10)))
        << "both instances take a share";
    // Killed twice, so that more posts are caught in flight by a kill.
    std::vector<std::pair<Clock::time_point, Clock::time_point>> downWindows;
    for (int round = 0; round < 2; ++round) {
        const pid_t killed = topology->InstancePid(1);
        const size_t printedBefore = topology->LineCount();
        const auto killedAt = Clock::now();
        ASSERT_EQ(kill(killed, SIGKILL), 0);
        const std::string restarted =
            topology->WaitForLine("instance 1 restarted", printedBefore, std::chrono::seconds(30));
        // nginx leaves a failed instance alone for two seconds: a little after the restart is the window too.
        downWindows.emplace_back(killedAt, Clock::now() + std::chrono::seconds(3));
        ASSERT_FALSE(restarted.empty()) << topology->Printed();
        EXPECT_NE(topology->InstancePid(1), killed);
        EXPECT_TRUE(waitFor([&] { return servedSinceLastStart(1) >= 50; }, std::chrono::seconds(20)))
            << "the restarted instance is given requests again";
    }
    stopWriters();

    // The answers: errors only from posts in flight while the instance was down.
    std::map<std::string, long> statusOf;
    int failed = 0;
    for (const auto& writerPosts : posts)
        for (const Post& post : writerPosts) {
            statusOf[post.description] = post.status;
            if (post.status == 200) continue;
            ++failed;
            const bool isInWindow =
                std::any_of(downWindows.begin(), downWindows.end(), [&](const auto& window) {
                    return post.answered >= window.first && post.sent <= window.second;
                });
            EXPECT_TRUE(isInWindow) << post.description << " answered " << post.status
                                    << " outside the kill window";
            EXPECT_TRUE(post.status == 0 || post.status == 502 || post.status == 504)
                << post.description << " answered " << post.status;
        }
    std::printf(
        "topology: %d posts acknowledged, %d failed while instance 1 was killed and restarted twice\n",
        acknowledged.load(), failed);

    // The rows: every acknowledged post exactly once, an unacknowledged one at most once, nothing else.
    std::map<std::string, int> stored;
    for (const auto& row : topology->Query("SELECT description, COUNT(*) FROM statistics WHERE description "
                                           "LIKE 'topology %' GROUP BY description"))
        stored[row.at(0)] = std::stoi(row.at(1));
    int lost = 0, doubled = 0, unknown = 0;
    for (const auto& [description, status] : statusOf) {
        const auto found = stored.find(description);
        const int count = found == stored.end() ? 0 : found->second;
        lost += status == 200 && count == 0;
        doubled += count > 1;
    }
    for (const auto& [description, count] : stored)
        unknown += statusOf.count(description) == 0;
    EXPECT_GT(acknowledged, 0);
    EXPECT_EQ(lost, 0) << "acknowledged posts missing from the database";
    EXPECT_EQ(doubled, 0) << "posts stored more than once";
    EXPECT_EQ(unknown, 0) << "rows nobody sent";
}
