// The recorded level-1 timeline played from the main menu through the boss fight into level 2:
// logic, physics and sound at a fixed 1/60 s frame, nothing drawn. "x_realtime" is simulated
// seconds per second of wall time.
#include "BuildSettings.h"
#include "platform/InputTimeline.h"
#include "platform/SceneManager.h"
#include "support/ReplayRun.h"

#include <benchmark/benchmark.h>
#include <cstdlib>

namespace {

constexpr int64_t FRAME_LIMIT = ReplayRun::MAIN_MENU_FRAME + 60 * 60 * 4;

void BM_Level1Replay(benchmark::State& state) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    InputTimeline timeline;
    std::string error;
    if (!timeline.Load(std::string(ZORVANTIS_ASSETS_DIR) + "/replays/level1.json", error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    int64_t frames = 0;
    for (auto _ : state) {
        ReplayRun run;
        // The boss falls some time after the last shot, so the run goes on past the timeline's end.
        while (run.frame() < FRAME_LIMIT && SceneManager::Instance().activeSceneName() != "Gameplay2") {
            run.Frame([&](int64_t frame) { timeline.Apply(frame); });
            ++frames;
        }
        if (SceneManager::Instance().activeSceneName() != "Gameplay2") {
            state.SkipWithError("the replay did not reach level 2");
            return;
        }
    }
    state.counters["frames_per_s"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
    state.counters["x_realtime"] =
        benchmark::Counter(static_cast<double>(frames) / 60.0, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Level1Replay)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
