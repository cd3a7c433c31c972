/*
 * Measures how many signed statistics a real server takes in ten seconds from eight clients at
 * once, and checks that what it acknowledged is what it stored. The threads share two atomic
 * counters; after they are joined the server is stopped, and only then are its rows counted.
 */
#include "e2e/ServerDatabase.h"
#include "support/Sanitized.h"
#include "support/ServerProcess.h"

#include <atomic>
#include <gtest/gtest.h>

namespace {

constexpr int CLIENTS = 8;
constexpr auto DURATION = std::chrono::seconds(10);
constexpr double MIN_REPORTS_PER_SECOND = 2000;

long long CountRows(const std::string& database) {
    const auto rows = QueryRows(database, "SELECT COUNT(*) FROM statistics");
    // -1 marks a failed query; no count of answers can equal it.
    return rows.empty() ? -1 : std::stoll(rows[0][0]);
}

} // namespace

TEST(ServerLoadTest, EightClientsPostingSignedStatisticsForTenSeconds) {
    // The limit has to be off here, or refused requests would count as failed.
    ServerProcess server({"--rate-limit", "0"});
    std::atomic<long long> answered{0}, failed{0};
    const auto start = std::chrono::steady_clock::now();
    std::vector<std::thread> clients;
    for (int c = 0; c < CLIENTS; ++c) {
        clients.emplace_back([&, c] {
            ServerClient client(server.BaseUrl(), "LoadKey" + std::to_string(c));
            // The time is checked before each request, so the last ones end a little after the ten
            // seconds; the rate is therefore divided by the measured time.
            for (int i = 0; std::chrono::steady_clock::now() - start < DURATION; ++i) {
                JsonDictionary fields{{"wh", "1920x1080"},
                                      {"action_id", 1},
                                      {"progresses", JsonDictionary{{"5", "5"}, {"1", i}}},
                                      {"description", "load " + std::to_string(i)},
                                      {"game_timer", "1.5"},
                                      {"is_first", "0"},
                                      {"position", "(1.00, 2.00, 0.00)"}};
                const ServerAnswer answer = client.Post("/api/v1/statistic", std::move(fields));
                (answer.status == 200 ? answered : failed)++;
            }
        });
    }
    for (auto& client : clients)
        client.join();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double rate = static_cast<double>(answered) / seconds;
    RecordProperty("reports_per_second", std::to_string(static_cast<long long>(rate)));
    std::printf("load: %lld reports answered 200 in %.1f s = %.0f per second\n", answered.load(), seconds,
                rate);
    EXPECT_EQ(failed, 0);
    EXPECT_GT(answered, 0);
    // Reports may be answered before they are written, so the count is taken after the server has
    // stopped.
    server.Stop();
    EXPECT_EQ(CountRows(server.DatabaseTarget()), answered.load()) << "every answered report is stored";
    // Sanitizers slow the program down, so the speed limit applies to ordinary builds; the storage
    // check above holds for both.
    if (!IS_SANITIZED) {
        EXPECT_GE(rate, MIN_REPORTS_PER_SECOND);
    }
}
