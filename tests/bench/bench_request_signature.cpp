/*
 * Times how long VerifyQuery takes to turn down a wrong signature, for queries built to be
 * expensive and for the game's own request. Query and signature are built before the loop, so only
 * the check is timed, and DoNotOptimize keeps its unused result from being dropped.
 */
#include "RequestSignature.h"

#include <benchmark/benchmark.h>

namespace {

// A GET as a hostile sender would shape it: many whole-number values (each could be a number or a text)
// and many texts around a token, with a wrong signature.
RequestSignature::QueryPairs HostileQuery(int numbers, int texts) {
    // The numbers come before the token and the texts after it, with ui last. Arguments 14 and 100
    // give 116 pairs, from n0 = "0" and n13 = "481" to t99.
    RequestSignature::QueryPairs query;
    for (int i = 0; i < numbers; ++i)
        query.emplace_back("n" + std::to_string(i), std::to_string(i * 37));
    query.emplace_back("auth_token", "T");
    for (int i = 0; i < texts; ++i)
        query.emplace_back("t" + std::to_string(i), "text value " + std::to_string(i));
    query.emplace_back("ui", "AbCdEfGhIj");
    return query;
}

void WrongGetSignature(benchmark::State& state) {
    const RequestSignature::QueryPairs query =
        HostileQuery(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    const std::string wrong(64, '0');
    for (auto _ : state)
        benchmark::DoNotOptimize(RequestSignature::VerifyQuery(query, "ada@example.org", "s3cret!", wrong));
}

// The leaderboard request the game sends.
void GameLeaderboardGet(benchmark::State& state) {
    // Fourteen pairs, ten of them with whole-number values, and the keys are not in sorted order.
    const RequestSignature::QueryPairs query = {{"auth_token", "T"},  {"name", "Ada"},
                                                {"resultId", "14"},   {"5", "5"},
                                                {"1", "120"},         {"2", "0"},
                                                {"3", "0"},           {"4", "2"},
                                                {"6", "1"},           {"is_use_cached_data", "k"},
                                                {"game_id", "73"},    {"rp_id", "2"},
                                                {"ut", "1718000000"}, {"ui", "AbCdEfGhIj"}};
    const std::string wrong(64, '0');
    for (auto _ : state)
        benchmark::DoNotOptimize(RequestSignature::VerifyQuery(query, "ada@example.org", "", wrong));
}

// The pairs are counts of numbers and texts. The second case has no numbers, and the third keeps
// the first's 14 while raising the texts to 2000, so the two costs can be told apart.
BENCHMARK(WrongGetSignature)
    ->Args({14, 100})
    ->Args({0, 400})
    ->Args({14, 2000})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(GameLeaderboardGet)->Unit(benchmark::kMicrosecond);

} // namespace
