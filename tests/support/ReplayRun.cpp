#include "support/ReplayRun.h"

#include "BuildSettings.h"
#include "foundation/SceneSystem.h"
#include "persistence/ProgressSystem.h"
#include "platform/Application.h"
#include "platform/Assets.h"
#include "platform/Input.h"
#include "platform/Random.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"
#include "platform/UIEventSystem.h"

#include <algorithm>

ReplayRun::ReplayRun(const std::string& firstScene, int64_t firstFrame, FreshSaveStore::Install install)
    : store(install), current(firstFrame) {
    SceneManager::Instance().Reset();
    SceneSystem::Instance().ResetForTests();
    Input::Reset();
    UIEventSystem::Reset();
    Assets::SetRoot(ZORVANTIS_ASSETS_DIR);
    // Clicks aim at the middle of UI objects laid out on the executable's default frame.
    if (Application::screenWidth() <= 0) Application::SetScreenSize(1280, 720);
    Random::Seed(SEED);
    SceneSystem::Instance().SetScene(firstScene);
    SceneManager::Instance().ProcessPendingLoad();
    shown.push_back(SceneManager::Instance().activeSceneName());
    lowest = ProgressSystem::Instance().Health.Get();
}

ReplayRun::~ReplayRun() {
    SceneManager::Instance().Reset();
    SceneSystem::Instance().ResetForTests();
    Input::Reset();
    UIEventSystem::Reset();
}

void ReplayRun::Frame(const std::function<void(int64_t)>& input) {
    Input::BeginFrame();
    if (input) input(current);
    UIEventSystem::Process();
    SceneManager::Instance().Step(1.0 / 60.0);
    ++current;
    const std::string& name = SceneManager::Instance().activeSceneName();
    if (name != shown.back()) shown.push_back(name);
    lowest = std::min(lowest, ProgressSystem::Instance().Health.Get());
}

void ReplayRun::SaveAtLevel(int level) {
    if (level <= 1) return;
    ProgressSystem::Instance().Level.Set(level);
    ProgressSystem::Instance().SuperBossLevel.Set(level - 1);
}
