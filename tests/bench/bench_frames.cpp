// Every frame of a level's recorded replay as the game itself runs it headless (the real frame loop:
// input, logic, physics, drawing at 1280x720 and presenting), from a cold start on the loading screen
// through the main menu, the level and its boss into the next level, timed by the game's own
// frame-time record. Reported: the median, 99th percentile and worst frame (scene changes and the first
// frame included) and the frames over 16.7 ms (a visible hitch at 60 Hz) and over 8.3 ms.
#include "BuildSettings.h"
#include "foundation/SceneFlow.h"
#include "foundation/SceneSystem.h"
#include "persistence/ProgressSystem.h"
#include "platform/Application.h"
#include "platform/Assets.h"
#include "platform/FrameTimes.h"
#include "platform/GameLoop.h"
#include "platform/InputTimeline.h"
#include "platform/Random.h"
#include "platform/RenderPass.h"
#include "platform/SceneManager.h"
#include "support/BuiltLevels.h"
#include "support/FreshSaveStore.h"

#include <benchmark/benchmark.h>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

namespace {

// The boss falls a while after the timeline's last shot.
constexpr int64_t AFTER_LAST_EVENT = 600;

void BM_LevelFrames(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    const std::string path =
        std::string(ZORVANTIS_ASSETS_DIR) + "/replays/level" + std::to_string(level) + ".json";
    InputTimeline timeline;
    std::string error;
    if (!timeline.Load(path, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    std::ifstream in(path);
    const nlohmann::json events = nlohmann::json::parse(in)["events"];
    const int64_t frames = events.empty() ? 1000 : events.back()["frame"].get<int64_t>() + AFTER_LAST_EVENT;
    FrameTimeSummary summary;
    // The game's own flow, as the executable tells the drawing.
    RenderPass::SetLikelyNextScenes(LikelyNextScenes);
    for (auto _ : state) {
        FreshSaveStore store;
        if (level > 1) {
            ProgressSystem::Instance().Level.Set(level);
            ProgressSystem::Instance().SuperBossLevel.Set(level - 1);
        }
        Assets::SetRoot(ZORVANTIS_ASSETS_DIR);
        SceneManager::Instance().Reset();
        SceneSystem::Instance().ResetForTests();
        Random::Seed(1);
        FrameTimes::Instance().Clear();
        GameLoop::Options options;
        options.mode = Application::Mode::Headless;
        options.fixedDeltaTime = true;
        options.frames = frames;
        options.beforeFirstFrame = [] { SceneManager::Instance().LoadSceneNow("Loading"); };
        options.beforeFrame = [&timeline](int64_t frame) { timeline.Apply(frame); };
        if (GameLoop::Run(options) != 0) {
            state.SkipWithError("the frame loop did not start");
            return;
        }
        summary = FrameTimes::Instance().Summary();
    }
    state.counters["frames"] = static_cast<double>(summary.frames);
    state.counters["median_us"] = summary.medianUs;
    state.counters["p99_us"] = summary.p99Us;
    state.counters["max_us"] = summary.maxUs;
    state.counters["over_16ms"] = static_cast<double>(summary.over16ms);
    state.counters["over_8ms"] = static_cast<double>(summary.over8ms);
}

void Designed(benchmark::internal::Benchmark* bench) {
    for (int level : DesignedLevels())
        bench->Arg(level);
}
BENCHMARK(BM_LevelFrames)->Apply(Designed)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
