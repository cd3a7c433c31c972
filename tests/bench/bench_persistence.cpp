#include "persistence/ProgressSystem.h"
#include "persistence/SaveSystem.h"
#include "platform/PreferenceStore.h"
#include "support/TempDir.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace {

// Each benchmark runs against a fresh store in a temporary folder, never the player's own.
class FreshStore : public benchmark::Fixture {
  public:
    void SetUp(const benchmark::State&) override {
        dir = std::make_unique<TempDir>("zv-bench-");
        SaveSystem::Instance();
        PreferenceStore::Instance().Open(dir->String());
    }
    void TearDown(const benchmark::State&) override {
        PreferenceStore::Instance().Close();
        dir.reset();
    }

  private:
    std::unique_ptr<TempDir> dir;
};

BENCHMARK_DEFINE_F(FreshStore, SaveDataInt)(benchmark::State& state) {
    int32_t value = 0;
    for (auto _ : state)
        SaveSystem::Instance().SaveData<int32_t>(SaveSystem::PROGRESS_SCORE_KEY, ++value);
}

BENCHMARK_DEFINE_F(FreshStore, LoadDataInt)(benchmark::State& state) {
    SaveSystem::Instance().SaveData<int32_t>(SaveSystem::PROGRESS_SCORE_KEY, 1234);
    for (auto _ : state)
        benchmark::DoNotOptimize(SaveSystem::Instance().LoadData<int32_t>(SaveSystem::PROGRESS_SCORE_KEY, 0));
}

// A flash picked up: read the score, write it, and fire its three events to a listener each.
BENCHMARK_DEFINE_F(FreshStore, ProgressInc)(benchmark::State& state) {
    ScoreProgress& score = ProgressSystem::Instance().Score;
    int64_t seen = 0;
    const auto a = score.OnSaved.Subscribe([&seen] { ++seen; });
    const auto b = score.OnProgressUpdated.Subscribe([&seen](int32_t v) { seen += v; });
    const auto c = score.OnProgressUpdatedEvent.Subscribe([&seen](int32_t v, BaseProgress&) { seen -= v; });
    for (auto _ : state) {
        score.Inc(1);
        // Keep the score below its maximum so that every step is a real write.
        if (score.currentProgress >= 99000) SaveSystem::Instance().SaveData<int32_t>(score.GetKey(), 0);
    }
    benchmark::DoNotOptimize(seen);
    score.OnSaved.Unsubscribe(a);
    score.OnProgressUpdated.Unsubscribe(b);
    score.OnProgressUpdatedEvent.Unsubscribe(c);
}

BENCHMARK_REGISTER_F(FreshStore, SaveDataInt)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_REGISTER_F(FreshStore, LoadDataInt)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_REGISTER_F(FreshStore, ProgressInc)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

} // namespace
