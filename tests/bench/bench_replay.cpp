// The recorded timeline of every designed level, played from the main menu (from a save at the
// level) through its boss fight into the next level: logic, physics and sound at a fixed 1/60 s
// frame, nothing drawn. "x_realtime" is simulated seconds per second of wall time. Each frame of the
// level itself is timed too: "level_frame_p99_us" is the 99th percentile and "level_frame_max_us" the
// heaviest of them (frames that load a scene left out), the cost of the busiest moments.
#include "BuildSettings.h"
#include "foundation/ScenesEnum.h"
#include "platform/InputTimeline.h"
#include "platform/SceneManager.h"
#include "support/BuiltLevels.h"
#include "support/ReplayRun.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <vector>

namespace {

constexpr int64_t FRAME_LIMIT = ReplayRun::MAIN_MENU_FRAME + 60 * 60 * 6;

void BM_LevelReplay(benchmark::State& state) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const int level = static_cast<int>(state.range(0));
    const std::string scene(ScenesEnum::gameplayScenes.at(static_cast<size_t>(level - 1)));
    // The last level's boss leads to the win screen, not to a level after it.
    const std::string next = SceneAfterLevel(level);
    InputTimeline timeline;
    std::string error;
    if (!timeline.Load(std::string(ZORVANTIS_ASSETS_DIR) + "/replays/level" + std::to_string(level) + ".json",
                       error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    int64_t frames = 0;
    std::vector<double> levelFrames;
    for (auto _ : state) {
        ReplayRun run;
        ReplayRun::SaveAtLevel(level);
        bool loaded = false;
        // The boss falls some time after the last shot, so the run goes on past the timeline's end.
        while (run.frame() < FRAME_LIMIT && SceneManager::Instance().activeSceneName() != next) {
            const bool inLevel = SceneManager::Instance().activeSceneName() == scene;
            const void* shown = &SceneManager::Instance().active();
            const auto start = std::chrono::steady_clock::now();
            run.Frame([&](int64_t frame) { timeline.Apply(frame); });
            const std::chrono::duration<double, std::micro> took = std::chrono::steady_clock::now() - start;
            // Frames that read scene files (the level's first, a fall's restart, the way to the
            // boss) are loading, not play. A new scene is made before the old one goes, so a
            // loaded scene never has the address of the one it replaced.
            const bool loading = !loaded || &SceneManager::Instance().active() != shown ||
                                 SceneManager::Instance().activeSceneName() != scene;
            if (inLevel && !loading) levelFrames.push_back(took.count());
            loaded |= inLevel;
            ++frames;
        }
        if (SceneManager::Instance().activeSceneName() != next) {
            state.SkipWithError("the replay did not reach the next level");
            return;
        }
    }
    state.counters["x_realtime"] =
        benchmark::Counter(static_cast<double>(frames) / 60.0, benchmark::Counter::kIsRate);
    if (levelFrames.empty()) return;
    std::sort(levelFrames.begin(), levelFrames.end());
    state.counters["level_frame_p99_us"] = levelFrames[levelFrames.size() * 99 / 100];
    state.counters["level_frame_max_us"] = levelFrames.back();
}

void Designed(benchmark::internal::Benchmark* bench) {
    for (int level : DesignedLevels())
        bench->Arg(level);
}
BENCHMARK(BM_LevelReplay)->Apply(Designed)->Unit(benchmark::kMillisecond)->Iterations(1);

// The whole game's timeline from a cold start on a fresh install to the win screen: "x_realtime" as
// above, and the heaviest frame's logic and physics ("frame_max_us") and the 99th percentile
// ("frame_p99_us"), frames that load a scene left out.
void BM_WholeGame(benchmark::State& state) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    InputTimeline timeline;
    std::string error;
    if (!timeline.Load(std::string(ZORVANTIS_ASSETS_DIR) + "/replays/game.json", error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    constexpr int64_t LIMIT = 60 * 60 * 6 * 13;
    int64_t frames = 0;
    std::vector<double> played;
    for (auto _ : state) {
        ReplayRun run("Loading", 0, FreshSaveStore::Install::FirstStart);
        while (run.frame() < LIMIT && SceneManager::Instance().activeSceneName() != "WinScene") {
            const void* shown = &SceneManager::Instance().active();
            const auto start = std::chrono::steady_clock::now();
            run.Frame([&](int64_t frame) { timeline.Apply(frame); });
            const std::chrono::duration<double, std::micro> took = std::chrono::steady_clock::now() - start;
            if (&SceneManager::Instance().active() == shown) played.push_back(took.count());
            ++frames;
        }
        if (SceneManager::Instance().activeSceneName() != "WinScene") {
            state.SkipWithError("the replay did not reach the win screen");
            return;
        }
    }
    state.counters["x_realtime"] =
        benchmark::Counter(static_cast<double>(frames) / 60.0, benchmark::Counter::kIsRate);
    std::sort(played.begin(), played.end());
    state.counters["frame_p99_us"] = played[played.size() * 99 / 100];
    state.counters["frame_max_us"] = played.back();
}
BENCHMARK(BM_WholeGame)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
