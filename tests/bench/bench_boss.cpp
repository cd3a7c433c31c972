/*
 * Measures one frame of the boss fight, first as simulation alone and then with drawing. Both
 * benchmarks work on the same scene, progress and manager singletons, so EnterFight rebuilds that
 * state from a reset. KeepFighting runs before each measured step and calls EnterFight again once
 * the fight is no longer running. The headless mode and the fresh save store are set up before the
 * first EnterFight, which writes progress values.
 */
#include "BuildSettings.h"
#include "foundation/SceneSystem.h"
#include "gameplay/GameManager.h"
#include "persistence/ProgressSystem.h"
#include "platform/Application.h"
#include "platform/Assets.h"
#include "platform/RenderPass.h"
#include "platform/Renderer.h"
#include "platform/SceneManager.h"
#include "support/FreshSaveStore.h"

#include <benchmark/benchmark.h>

namespace {

// The boss scene of level 13 four seconds into the fight: the boss chasing, fans in the air.
void EnterFight() {
    SceneManager::Instance().Reset();
    Assets::SetRoot(ZORVANTIS_ASSETS_DIR);
    SceneSystem::Instance().ResetForTests();
    ProgressSystem::Instance().Level.Set(13);
    ProgressSystem::Instance().SuperBossLevel.Set(-13);
    ProgressSystem::Instance().Health.SetDefaultProgress();
    SceneSystem::Instance().SetScene("GameplaySuperBoss");
    // SetScene leaves the load pending; it is carried out here so that the steps below run in the
    // boss scene.
    SceneManager::Instance().ProcessPendingLoad();
    for (int i = 0; i < 5; ++i)
        SceneManager::Instance().Step(1.0 / 60);
    if (GameManager* manager = GameManager::Instance.get()) manager->GameLevelStart();
    // 240 steps of 1/60 s make the four seconds of fighting.
    for (int i = 0; i < 240; ++i)
        SceneManager::Instance().Step(1.0 / 60);
}

// The fans wear the player down; a lost fight is set up again outside the timing.
void KeepFighting(benchmark::State& state) {
    const GameManager* manager = GameManager::Instance.get();
    // A missing manager, a fight that is not started or a different current scene each lead to a
    // rebuild.
    if (manager && manager->isGameStarted && SceneSystem::Instance().GetCurrentScene() == "GameplaySuperBoss")
        return;
    // A rebuild costs a scene load and 245 steps, which would swamp the single step being
    // measured.
    state.PauseTiming();
    EnterFight();
    state.ResumeTiming();
}

void BM_BossFrameLogicAndPhysics(benchmark::State& state) {
    Application::SetMode(Application::Mode::Headless);
    FreshSaveStore store;
    EnterFight();
    for (auto _ : state) {
        KeepFighting(state);
        SceneManager::Instance().Step(1.0 / 60);
    }
    SceneManager::Instance().Reset();
}
BENCHMARK(BM_BossFrameLogicAndPhysics)->Unit(benchmark::kMicrosecond);

void BM_BossFrameRendered(benchmark::State& state) {
    Application::SetMode(Application::Mode::Headless);
    FreshSaveStore store;
    Renderer renderer;
    if (!renderer.Init(Application::Mode::Headless, 1280, 720, "bench_boss")) {
        state.SkipWithError("no headless renderer");
        return;
    }
    EnterFight();
    for (auto _ : state) {
        KeepFighting(state);
        SceneManager::Instance().Step(1.0 / 60);
        RenderPass::Draw(renderer);
    }
    // The scene is cleared while the renderer and the save store still exist.
    SceneManager::Instance().Reset();
    renderer.Shutdown();
}
// Wall-clock time: the frame is drawn in bands on worker threads.
BENCHMARK(BM_BossFrameRendered)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
