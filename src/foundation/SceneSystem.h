#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Every change of scene goes through here: only known scenes, each change recorded, and a cold
// start on any scene but the loading screen is sent to the loading screen first.
class SceneSystem {
  public:
    struct NameSubnamePair {
        std::optional<std::string> sceneName;
        int64_t sceneTimestamp = 0;
        int32_t sceneId = 0;
    };

    static SceneSystem& Instance();

    void SetScene(const std::optional<std::string>& sceneName);
    bool isGamePlayScene() const;
    std::optional<std::string> GetCurrentScene() const { return currentScene; }
    NameSubnamePair GetPreviousScene() const;
    void CheckDefaultScene();
    void AppExit();

    std::vector<NameSubnamePair> stackScenes;
    std::optional<std::string> currentScene;

    // Tests start from a fresh run.
    void ResetForTests();

  private:
    SceneSystem() = default;
    static bool IsSceneAvailable(const std::optional<std::string>& sceneName);
    static std::string GetCurrentSceneName();
};
