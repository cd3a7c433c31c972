// The levels simulated and drawn headless at a fixed 1/60 s frame.
// BM_Level1Play: the whole level-1 scene (map, props, HUD, camera, level manager) after the start
// button, standing still; "x realtime" = frames/s / 60.
// BM_LevelRender: each designed level's recorded replay drawn at 1280x720 every fifth frame of the
// level: the mean, the 99th percentile and the heaviest of those draws.
#include "BuildSettings.h"
#include "foundation/SceneSystem.h"
#include "foundation/ScenesEnum.h"
#include "gameplay/GameManager.h"
#include "platform/Application.h"
#include "platform/Assets.h"
#include "platform/InputTimeline.h"
#include "platform/RenderPass.h"
#include "platform/Renderer.h"
#include "platform/SceneManager.h"
#include "support/BuiltLevels.h"
#include "support/FreshSaveStore.h"
#include "support/ReplayRun.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <vector>

namespace {

void BM_Level1Play(benchmark::State& state) {
    Assets::SetRoot(ZORVANTIS_ASSETS_DIR);
    FreshSaveStore store;
    SceneManager::Instance().Reset();
    SceneSystem::Instance().ResetForTests();
    SceneSystem::Instance().SetScene("Gameplay");
    SceneManager::Instance().ProcessPendingLoad();
    SceneManager::Instance().Step(1.0 / 60);
    if (GameManager::Instance) GameManager::Instance->GameLevelStart();
    int64_t frames = 0;
    for (auto _ : state) {
        SceneManager::Instance().Step(1.0 / 60);
        ++frames;
    }
    state.counters["frames_per_s"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
    state.counters["x_realtime"] =
        benchmark::Counter(static_cast<double>(frames) / 60.0, benchmark::Counter::kIsRate);
    SceneManager::Instance().Reset();
    SceneSystem::Instance().ResetForTests();
}
BENCHMARK(BM_Level1Play)->Unit(benchmark::kMicrosecond);

constexpr int64_t FRAME_LIMIT = ReplayRun::MAIN_MENU_FRAME + 60 * 60 * 6;
// Every how many frames of the level the replay is drawn, and how many first draws (which read the
// sprites) are left out of the figures.
constexpr int64_t DRAW_EVERY = 5;
constexpr size_t WARM_DRAWS = 3;

void BM_LevelRender(benchmark::State& state) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const int level = static_cast<int>(state.range(0));
    const std::string scene(ScenesEnum::gameplayScenes.at(static_cast<size_t>(level - 1)));
    InputTimeline timeline;
    std::string error;
    if (!timeline.Load(std::string(ZORVANTIS_ASSETS_DIR) + "/replays/level" + std::to_string(level) + ".json",
                       error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    Application::SetMode(Application::Mode::Headless);
    Renderer renderer;
    if (!renderer.Init(Application::Mode::Headless, 1280, 720, "bench")) {
        state.SkipWithError("no renderer");
        return;
    }
    // Sprites read on first use are the loading's cost, not the drawing's: read them all first.
    renderer.sprites().Preload();
    std::vector<double> draws;
    for (auto _ : state) {
        ReplayRun run;
        ReplayRun::SaveAtLevel(level);
        bool seen = false;
        while (run.frame() < FRAME_LIMIT) {
            run.Frame([&](int64_t frame) { timeline.Apply(frame); });
            const bool inLevel = SceneManager::Instance().activeSceneName() == scene;
            if (seen && !inLevel) break;
            seen |= inLevel;
            if (!inLevel || run.frame() % DRAW_EVERY != 0) continue;
            const auto start = std::chrono::steady_clock::now();
            RenderPass::Draw(renderer);
            const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
            draws.push_back(took.count());
        }
    }
    if (draws.size() <= WARM_DRAWS) {
        state.SkipWithError("the replay never showed the level");
        return;
    }
    draws.erase(draws.begin(), draws.begin() + WARM_DRAWS);
    double sum = 0;
    for (double d : draws)
        sum += d;
    std::sort(draws.begin(), draws.end());
    state.counters["draw_mean_ms"] = sum / static_cast<double>(draws.size());
    state.counters["draw_p99_ms"] = draws[draws.size() * 99 / 100];
    state.counters["draw_max_ms"] = draws.back();
}

void Designed(benchmark::internal::Benchmark* bench) {
    for (int level : DesignedLevels())
        bench->Arg(level);
} // One pass over the replay; the figures are the timed draws (wall clock: bands on worker threads).
BENCHMARK(BM_LevelRender)->Apply(Designed)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

} // namespace
