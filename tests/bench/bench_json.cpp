/*
 * Measures the JSON codec in both directions: writing a statistics body, and reading a leaderboard
 * answer and a set of hostile texts. The helpers build the inputs before the timed loops start, so
 * only the codec's work is counted. Results go through DoNotOptimize, which keeps the compiler
 * from dropping the calls. The two reading benchmarks also report bytes processed, which makes
 * inputs of different sizes comparable.
 */
#include "server_api/JsonParser.h"

#include <benchmark/benchmark.h>

namespace {

// The statistics report body: common parameters, the report's own fields and the progress values.
JsonDictionary StatisticsBody() {
    JsonDictionary progresses{{"5", "5"}, {"1", 120}, {"2", 340}, {"3", 0},  {"4", 2},  {"6", 4},
                              {"7", 0},   {"8", 512}, {"9", 0},   {"10", 0}, {"11", -4}};
    // The values mix texts and integers, which the writer treats differently; the token is 37 + 2
    // * 48 = 133 characters long and the session number does not fit in 32 bits.
    return JsonDictionary{{"wh", "1920x1080"},
                          {"action_id", 7},
                          {"progresses", progresses},
                          {"description", "Level won, fps:60, fpsMin:58, fpsMax:61"},
                          {"game_timer", "123.456"},
                          {"is_first", "1"},
                          {"position", "(12.50, -3.00, 0.00)"},
                          {"game_id", 73},
                          {"rp_id", 2},
                          {"platform_id", 2},
                          {"app_ver", "0.1.0"},
                          {"game_store", "uptodown_store"},
                          {"ir", "un"},
                          {"ut", "1718000000"},
                          {"ui", "AbCdEfGhIj"},
                          {"auth_token", std::string(37 + 2 * 48, 'a')},
                          {"lang", "en"},
                          {"device", "x86_64 Linux, 16 cores"},
                          {"session", int64_t{9876543210}},
                          {"is_use_cached_data", "stats_key_cache"}};
}

// Builds a valid answer whose names contain escaped quotes, so the reader has to tell them from
// closing ones. Row 7 has place 8, score 99999 - 259 = 99740, level 8, time 607, ratio 0.7 and is
// the only one with is_me true.
std::string LeaderboardAnswer(int rows) {
    std::string text = R"({"message":"ok","total":)" + std::to_string(rows) + R"(,"leaders":[)";
    for (int i = 0; i < rows; ++i) {
        if (i > 0) text += ',';
        text += R"({"place":)" + std::to_string(i + 1) + R"(,"name":"Player \")" + std::to_string(i) +
                R"(\" of the board","score":)" + std::to_string(99999 - i * 37) + R"(,"level":)" +
                std::to_string(1 + i % 13) + R"(,"time":)" + std::to_string(600 + i) + R"(,"ratio":0.)" +
                std::to_string(i) + R"(,"is_me":)" + (i == 7 ? "true" : "false") + "}";
    }
    return text + R"(],"leaders_text":"1. Player 0\n2. Player 1\n"})";
}

void DictionaryToJsonStatistics(benchmark::State& state) {
    const JsonDictionary body = StatisticsBody();
    for (auto _ : state)
        benchmark::DoNotOptimize(JsonParser::DictionaryToJson(body));
}

void ParseLeaderboard50(benchmark::State& state) {
    const std::string answer = LeaderboardAnswer(50);
    for (auto _ : state)
        benchmark::DoNotOptimize(JsonParser::ParseJsonToDictionary(answer));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * answer.size()));
}

// Hostile bodies of 64 KiB: unclosed and deeply nested objects, lists and texts. Each must cost about
// as much as reading 64 KiB once, not once per bracket.
std::string Repeated(std::string_view unit) {
    std::string text;
    // Only whole units are added: a 5-byte unit fits 13107 times, giving 65535 bytes. The unit
    // must not be empty, or the text would never grow and the loop never end.
    while (text.size() + unit.size() <= 64 * 1024)
        text += unit;
    return text;
}

const std::pair<const char*, std::string>& HostileBody(int64_t index) {
    // Built once, on the first call, so the returned references stay valid between runs. In
    // "closed nesting" the cut to 65536 / 5 = 13107 closing braces matches the number of opened
    // objects.
    static const std::pair<const char*, std::string> bodies[] = {
        {"open braces", Repeated("{")},
        {"unclosed keys", Repeated(R"({"a":)")},
        {"closed nesting", Repeated(R"({"a":)") + Repeated("}").substr(0, 64 * 1024 / 5)},
        {"unclosed lists", Repeated(R"({"a":[)")},
        {"lists of objects", Repeated("[{")},
        {"unclosed texts", Repeated(R"({"a":"\)")},
        {"quotes", Repeated(R"(")")},
        {"escaped quotes", R"({"a":")" + Repeated(R"(\")")},
    };
    // The index is not checked; it has to stay within the eight entries.
    return bodies[index];
}

void ParseHostile64KiB(benchmark::State& state) {
    // Fetching the body before the loop keeps its construction out of the timing.
    const auto& [name, body] = HostileBody(state.range(0));
    state.SetLabel(name);
    for (auto _ : state)
        benchmark::DoNotOptimize(JsonParser::ParseJsonToDictionary(body));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * body.size()));
}

// Both ends of the range are included, one run per body, so the upper bound has to follow the size
// of the table.
BENCHMARK(ParseHostile64KiB)->DenseRange(0, 7)->Unit(benchmark::kMillisecond);
BENCHMARK(DictionaryToJsonStatistics)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(ParseLeaderboard50)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

} // namespace
