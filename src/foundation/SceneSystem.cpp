/*
 * Checks a requested scene against the known list, records it in a history and then loads it.
 * SetScene adds the records; GetPreviousScene and the cold-start check rely on that history, and
 * isGamePlayScene relies on the current name kept beside it. The engine's own active scene is
 * asked only at a cold start.
 */
#include "foundation/SceneSystem.h"

#include "foundation/DebugSystem.h"
#include "foundation/ScenesEnum.h"
#include "platform/Application.h"
#include "platform/SceneManager.h"

#include <algorithm>
#include <ctime>

SceneSystem& SceneSystem::Instance() {
    static SceneSystem instance;
    return instance;
}

bool SceneSystem::IsSceneAvailable(const std::optional<std::string>& sceneName) {
    if (!sceneName) return false;
    const auto& all = ScenesEnum::availableScenes;
    return std::find(all.begin(), all.end(), *sceneName) != all.end();
}

std::string SceneSystem::GetCurrentSceneName() {
    return SceneManager::Instance().activeSceneName();
}

void SceneSystem::SetScene(const std::optional<std::string>& sceneName) {
    // An absent name fails here too, so the code below can dereference sceneName.
    if (!IsSceneAvailable(sceneName)) {
        DebugSystem::Instance().Error("Scene '" + sceneName.value_or("") +
                                      "' is not available, please add to availableScenes.");
        return;
    }
    currentScene = sceneName;
    const auto& all = ScenesEnum::availableScenes;
    // The name is known to be in the list, so the search cannot end past it; "MainMenu" gives id
    // 1.
    const auto id = static_cast<int32_t>(std::find(all.begin(), all.end(), *sceneName) - all.begin());
    stackScenes.push_back({sceneName, static_cast<int64_t>(std::time(nullptr)), id});
    SceneManager::Instance().LoadScene(*sceneName);
}

bool SceneSystem::isGamePlayScene() const {
    if (!currentScene) return false;
    const auto& levels = ScenesEnum::gameplayScenes;
    return std::find(levels.begin(), levels.end(), *currentScene) != levels.end();
}

SceneSystem::NameSubnamePair SceneSystem::GetPreviousScene() const {
    // The last entry is the scene now running, so the one before it is the answer: after Loading,
    // then MainMenu, it is Loading.
    if (stackScenes.size() > 1) return stackScenes[stackScenes.size() - 2];
    DebugSystem::Instance().Log(" not has Previous Scene");
    return {};
}

void SceneSystem::CheckDefaultScene() {
    // A recorded change means this is no longer a cold start.
    if (!stackScenes.empty()) return;
    const std::string active = GetCurrentSceneName();
    if (Application::IsBatchMode()) {
        if (active != ScenesEnum::GAMEPLAY_SCENE) {
            DebugSystem::Instance().Log("This is dedicated server (headless mode)1.");
            SetScene(std::string(ScenesEnum::GAMEPLAY_SCENE));
        }
        return;
    }
    if (active != ScenesEnum::LOADING_SCENE) SetScene(std::string(ScenesEnum::LOADING_SCENE));
}

void SceneSystem::AppExit() {
    Application::Quit();
}

void SceneSystem::ResetForTests() {
    stackScenes.clear();
    currentScene.reset();
}
