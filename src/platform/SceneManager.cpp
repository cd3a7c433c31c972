/*
 * Runs two scenes side by side: the active one, which a scene change replaces, and one whose
 * objects outlive such changes. Step takes both through physics, frame work and destruction, the
 * kept scene ahead of the active one, while name and tag lookups ask the active scene first. A
 * change requested through LoadScene is just a stored name until ProcessPendingLoad picks it up,
 * at the end of Step or when called directly; LoadSceneNow does the replacement.
 */
#include "platform/SceneManager.h"

#include "platform/EngineLog.h"
#include "platform/FrameTimes.h"
#include "platform/Http.h"
#include "platform/SceneLoader.h"
#include "platform/Time.h"

SceneManager& SceneManager::Instance() {
    static SceneManager manager;
    return manager;
}

SceneManager::SceneManager()
    : activeScene(std::make_unique<Scene>("")), persistentScene(std::make_unique<Scene>("KeptAcrossScenes")) {
}

void SceneManager::LoadScene(const std::string& name) {
    pendingLoad = name;
}

bool SceneManager::LoadSceneNow(const std::string& name) {
    // An immediate load cancels a waiting request, which would otherwise replace this scene at the
    // end of the next Step.
    pendingLoad.reset();
    auto next = std::make_unique<Scene>(name);
    // The old scene goes first, so that its singletons are gone before the new ones are created.
    activeScene->DestroyAllNow();
    // Until this swap active() still gives the emptied old scene, so code run by the teardown has
    // a scene to reach. Loading comes after it, so that lookups made while objects are built go to
    // the new scene.
    activeScene = std::move(next);
    const bool ok = SceneLoader::LoadSceneFile(*activeScene, name);
    // Called after a failed load too; the listener then gets whatever was built, perhaps nothing.
    if (sceneLoaded) sceneLoaded(*activeScene);
    return ok;
}

void SceneManager::SwitchTo(const std::string& name) {
    if (!LoadSceneNow(name))
        EngineLog::Error("Scene '" + name + "' was loaded empty: its file is missing or broken");
}

void SceneManager::KeepAcrossScenes(GameObject& object) {
    GameObject& root = object.transform.root()->gameObject();
    // An object that is already kept stays where it is, so repeated calls do no harm.
    if (root.scene() == persistentScene.get()) return;
    if (Scene* from = root.scene()) from->MoveTree(root, *persistentScene);
}

GameObject* SceneManager::Instantiate(const std::string& templateName, Vec3 position, Vec3 rotation,
                                      Transform* parent) {
    // A new object joins its parent's scene, so a child of a kept object is kept as well. Without
    // a parent, or with one that is in no scene, it goes to the active scene.
    Scene& scene = parent && parent->gameObject().scene() ? *parent->gameObject().scene() : *activeScene;
    return SceneLoader::Instantiate(scene, templateName, position, rotation, parent);
}

GameObject* SceneManager::CreateObject(const std::string& name, Transform* parent) {
    Scene& scene = parent && parent->gameObject().scene() ? *parent->gameObject().scene() : *activeScene;
    return scene.CreateObject(name, parent);
}

void SceneManager::Destroy(GameObject& object, float delay) {
    if (Scene* s = object.scene()) s->Destroy(object, delay);
}

void SceneManager::Destroy(Component& component) {
    if (Scene* s = component.gameObject().scene()) s->DestroyComponent(component);
}

GameObject* SceneManager::Find(const std::string& name, bool includeInactive) const {
    if (GameObject* o = activeScene->Find(name, includeInactive)) return o;
    return persistentScene->Find(name, includeInactive);
}

GameObject* SceneManager::FindWithTag(const std::string& tag) const {
    if (GameObject* o = activeScene->FindWithTag(tag)) return o;
    return persistentScene->FindWithTag(tag);
}

std::vector<GameObject*> SceneManager::FindAllWithTag(const std::string& tag) const {
    std::vector<GameObject*> out;
    activeScene->FindAllWithTag(tag, out);
    persistentScene->FindAllWithTag(tag, out);
    return out;
}

void SceneManager::Step(double realSeconds) {
    const int steps = Time::BeginFrame(realSeconds);
    physicsMicros = 0;
    // With zero steps this frame the loop is skipped and physicsMicros stays 0, but the frame work
    // below still runs.
    for (int i = 0; i < steps; ++i) {
        persistentScene->RunPendingStarts();
        activeScene->RunPendingStarts();
        // The clock starts after the pending starts, so their cost is left out; the sum covers
        // both scenes over all steps of the frame.
        const double began = SteadyMicros();
        persistentScene->PhysicsStep();
        activeScene->PhysicsStep();
        physicsMicros += SteadyMicros() - began;
        Time::AdvanceFixedStep();
    }
    // Needed again here: the last physics step may have added components, and in a frame without
    // steps no starts have run yet.
    persistentScene->RunPendingStarts();
    activeScene->RunPendingStarts();
    persistentScene->FrameStep();
    activeScene->FrameStep();
    // Finished transfers are seen by the routines that wait for them in the same frame.
    HttpClient::Instance().Advance();
    RoutineScheduler::Instance().Advance();
    persistentScene->FlushDestroyed();
    activeScene->FlushDestroyed();
    // Last, because it destroys the active scene's objects, which the calls above still use.
    ProcessPendingLoad();
}

void SceneManager::ProcessPendingLoad() {
    if (!pendingLoad) return;
    // Copied out because the reset destroys the stored string. A request made while the new scene
    // is being built comes after the resets and waits for the next call.
    const std::string name = *pendingLoad;
    pendingLoad.reset();
    SwitchTo(name);
}

void SceneManager::Reset() {
    // Both scenes are emptied before either is replaced, so teardown code can still look things up
    // in both. Requests it makes are dropped below; the scene-loaded listener stays set.
    activeScene->DestroyAllNow();
    persistentScene->DestroyAllNow();
    activeScene = std::make_unique<Scene>("");
    persistentScene = std::make_unique<Scene>("KeptAcrossScenes");
    pendingLoad.reset();
    RoutineScheduler::Instance().Clear();
    SceneLoader::ClearTemplateCache();
    Time::Reset();
}
