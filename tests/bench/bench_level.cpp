// Level 1 simulated headless at a fixed 1/60 s frame: the whole scene (map, props, HUD, camera,
// level manager) after the start button. Reports simulated frames per second of wall time;
// 60 of them are one second of play, so "x realtime" = frames/s / 60.
#include "BuildSettings.h"
#include "foundation/SceneSystem.h"
#include "gameplay/GameManager.h"
#include "platform/Assets.h"
#include "platform/SceneManager.h"
#include "support/FreshSaveStore.h"

#include <benchmark/benchmark.h>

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

} // namespace
