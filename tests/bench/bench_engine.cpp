/*
 * Measures two engine costs: stepping a scene of many objects and loading a scene from a JSON
 * file. Both rely on the Spin component, created directly in the first benchmark and by its
 * registered name in the second. They share the scene manager, so each resets it when done.
 */
#include "platform/Assets.h"
#include "platform/ComponentRegistry.h"
#include "platform/SceneManager.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

namespace {

class Spin : public Component {
  public:
    float angle = 0;
    void OnFrame() override { angle += 1.0f; }
};
// The scene file below refers to this type and field by these exact strings.
const auto spinType = ComponentType<Spin>("BenchSpin").Field("angle", &Spin::angle);

// One frame step of a scene of 1000 objects, each with one trivial every-frame component.
void BM_FrameStep1000Objects(benchmark::State& state) {
    auto& sm = SceneManager::Instance();
    sm.Reset();
    for (int i = 0; i < 1000; ++i)
        sm.CreateObject("O" + std::to_string(i))->AddComponent<Spin>();
    // One untimed step keeps first-frame work out of the measurement.
    sm.Step(1.0 / 60.0);
    for (auto _ : state)
        sm.Step(1.0 / 60.0);
    sm.Reset();
}
BENCHMARK(BM_FrameStep1000Objects)->Unit(benchmark::kMicrosecond);

// Loading a scene file of 500 objects (half with a child), each with a component and fields.
void BM_LoadScene500Objects(benchmark::State& state) {
    // The process id keeps runs going on at the same time in separate directories.
    const auto dir = std::filesystem::temp_directory_path() / ("zv-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "scenes");
    nlohmann::json objects = nlohmann::json::array();
    for (int i = 0; i < 500; ++i) {
        // Object 10, for example, is Untagged at (5.0, 3.0) with angle 10; multiples of 3 are
        // tagged Coin.
        nlohmann::json o = {{"name", "Object " + std::to_string(i)},
                            {"tag", i % 3 ? "Untagged" : "Coin"},
                            {"position", {i * 0.5, (i % 7) * 1.0}},
                            {"components", {{{"type", "BenchSpin"}, {"angle", i}}}}};
        // Odd numbers get the child, so 250 children bring the scene to 750 objects.
        if (i % 2) o["children"] = {{{"name", "Glow"}, {"scale", 0.5}}};
        objects.push_back(o);
    }
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before it is loaded.
    std::ofstream(dir / "scenes" / "Big.json") << nlohmann::json{{"objects", objects}}.dump();
    const std::string previous = Assets::Root();
    Assets::SetRoot(dir.string());
    auto& sm = SceneManager::Instance();
    for (auto _ : state)
        sm.LoadSceneNow("Big");
    sm.Reset();
    Assets::SetRoot(previous);
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_LoadScene500Objects)->Unit(benchmark::kMillisecond);

} // namespace
