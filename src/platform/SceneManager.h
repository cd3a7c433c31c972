#pragma once
#include "platform/Scene.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The engine's scene manager: the active scene, the objects kept across scene changes, loading by
// name, finding objects, making objects from templates, and one frame step of everything.
class SceneManager {
  public:
    static SceneManager& Instance();

    Scene& active() { return *activeScene; }
    Scene& persistent() { return *persistentScene; }
    const std::string& activeSceneName() const { return activeScene->name(); }

    // Replaces the active scene at the end of this frame (the caller returns first).
    void LoadScene(const std::string& name);
    // Replaces it now; used at start-up and by tests. False when the scene file was unusable.
    bool LoadSceneNow(const std::string& name);
    bool hasPendingLoad() const { return pendingLoad.has_value(); }
    // Carries out a requested change now (start-up asks for its first scene this way).
    void ProcessPendingLoad();
    // Called after a scene has been built and brought to life (cold-start rules, tests).
    void SetSceneLoadedListener(std::function<void(Scene&)> listener) { sceneLoaded = std::move(listener); }

    // Moves an object (its root, with everything below) out of the active scene so it survives changes.
    void KeepAcrossScenes(GameObject& object);

    GameObject* Instantiate(const std::string& templateName, Vec3 position = {}, Vec3 rotation = {},
                            Transform* parent = nullptr);
    GameObject* CreateObject(const std::string& name, Transform* parent = nullptr);
    void Destroy(GameObject& object, float delay = 0);
    void Destroy(Component& component);

    // Active objects only unless asked; the active scene first, then the kept objects.
    GameObject* Find(const std::string& name, bool includeInactive = false) const;
    GameObject* FindWithTag(const std::string& tag) const;
    std::vector<GameObject*> FindAllWithTag(const std::string& tag) const;
    template <class T>
    T* FindComponent(bool includeInactive = false) const {
        if (T* c = activeScene->FindComponent<T>(includeInactive)) return c;
        return persistentScene->FindComponent<T>(includeInactive);
    }

    // One frame of game logic: physics steps, frame hooks, routines and delayed calls, deferred
    // destruction, then a requested scene change. Input comes before, drawing after.
    void Step(double realSeconds);
    // Drops every scene and routine; tests start from nothing with it.
    void Reset();
    // Microseconds the last Step spent in its physics steps.
    double lastPhysicsMicros() const { return physicsMicros; }

  private:
    SceneManager();
    void SwitchTo(const std::string& name);

    std::unique_ptr<Scene> activeScene;
    std::unique_ptr<Scene> persistentScene;
    std::optional<std::string> pendingLoad;
    std::function<void(Scene&)> sceneLoaded;
    double physicsMicros = 0;
};
