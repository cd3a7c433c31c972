/*
 * Plays the game frame by frame inside the test process, noting the scenes shown and the lowest
 * health. The constructor clears shared state, seeds the random numbers and loads the first scene;
 * after that Frame moves the run on, and ClickSoon goes through it too. Scene, input and UI state
 * belong to the whole process, so two runs alive at once would disturb each other.
 */
#include "support/ReplayRun.h"

#include "BuildSettings.h"
#include "foundation/SceneSystem.h"
#include "persistence/ProgressSystem.h"
#include "platform/Application.h"
#include "platform/Assets.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/InputTimeline.h"
#include "platform/Random.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"
#include "platform/UIEventSystem.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <sstream>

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
    // Frame compares with shown.back(), so the list must have an entry before the first frame.
    shown.push_back(SceneManager::Instance().activeSceneName());
    lowest = ProgressSystem::Instance().Health.Get();
}

// This body runs before the members are destroyed, so the scene is torn down while the save store
// still exists.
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
    // Only a change is recorded: going from one scene to another and back gives three entries,
    // while reloading the same scene adds none.
    if (name != shown.back()) shown.push_back(name);
    lowest = std::min(lowest, ProgressSystem::Instance().Health.Get());
}

void ReplayRun::SaveAtLevel(int level) {
    if (level <= 1) return;
    ProgressSystem::Instance().Level.Set(level);
    ProgressSystem::Instance().SuperBossLevel.Set(level - 1);
}

std::string ReplayRun::Describe() const {
    const GameObject* player = SceneManager::Instance().FindWithTag("Player");
    const Vec3 p = player ? player->transform.position() : Vec3{};
    std::ostringstream line;
    line << current << " " << SceneManager::Instance().activeSceneName() << " player (" << p.x << ", " << p.y
         << ") flashes " << SceneManager::Instance().FindAllWithTag("Coin").size() << " health "
         << ProgressSystem::Instance().Health.Get();
    return line.str();
}

bool ReplayRun::ClickSoon(const std::string& name) {
    InputTimeline click;
    std::string error;
    const int64_t at = current + 3;
    const nlohmann::json event = {{"frame", at}, {"click", name}};
    const nlohmann::json events = {{"events", nlohmann::json::array({event})}};
    if (!click.Parse(events.dump(), error)) return false;
    // With current at 343 the click falls on frame 346 and the loop plays frames 343 to 348, which
    // leaves two frames after the click for a scene change.
    while (current < at + 3)
        Frame([&](int64_t f) { click.Apply(f); });
    return true;
}
