#pragma once
#include "platform/GameObject.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

class Scene;

// Per-scene engine machinery (the physics world, the draw lists) that lives and dies with a scene.
class SceneService {
  public:
    virtual ~SceneService() = default;
    virtual void PhysicsStep(Scene&) {}
    // After the frame hooks, once per frame, even in frames without a physics step.
    virtual void FrameStep(Scene&) {}
    virtual void BeforeObjectDestroyed(GameObject&) {}
    virtual void BeforeComponentDestroyed(Component&) {}
};

// One loaded scene: it owns its objects and runs their hooks.
class Scene {
  public:
    explicit Scene(std::string sceneName);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return sceneName; }
    // Different for every scene made in the process: a new scene may take a gone one's address.
    uint64_t serial() const { return serialNumber; }

    // A new live object (its components' hooks run as they are added).
    GameObject* CreateObject(const std::string& name, Transform* parent = nullptr);
    // An object under construction: hooks wait until BringToLife is called on its root.
    GameObject* CreateObjectForBuild(const std::string& name, Transform* parent = nullptr);
    void BringToLife(GameObject& root);

    void Destroy(GameObject& object, float delay = 0);
    void DestroyComponent(Component& component);
    void MoveTree(GameObject& root, Scene& to);

    GameObject* Find(const std::string& name, bool includeInactive = false) const;
    GameObject* FindWithTag(const std::string& tag) const;
    void FindAllWithTag(const std::string& tag, std::vector<GameObject*>& out) const;
    std::vector<GameObject*> RootObjects() const;
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objectList; }
    template <class T>
    T* FindComponent(bool includeInactive = false) const {
        for (const auto& o : objectList) {
            if (o->IsDestroying() || (!includeInactive && !o->activeInHierarchy())) continue;
            if (T* c = o->GetComponent<T>()) return c;
        }
        return nullptr;
    }

    void RunPendingStarts();
    void PhysicsStep();
    void FrameStep();
    void FlushDestroyed();
    void DestroyAllNow();

    template <class T>
    T& Service() {
        auto& slot = services[std::type_index(typeid(T))];
        if (!slot) {
            slot = std::make_unique<T>();
            serviceOrder.push_back(slot.get());
        }
        return static_cast<T&>(*slot);
    }
    template <class T>
    T* FindService() const {
        auto it = services.find(std::type_index(typeid(T)));
        return it == services.end() ? nullptr : static_cast<T*>(it->second.get());
    }

  private:
    friend class GameObject;
    friend class Component;
    void Register(Component& c);
    void QueueStart(Component& c) { pendingStart.push_back(&c); }
    void MarkDestroying(GameObject& o);
    void DestroyTreeNow(GameObject& root);
    void RetireComponent(Component& c);
    void Reap();
    void DrainPending();
    // The object and everything below it, parents before children.
    static std::vector<GameObject*> Subtree(GameObject& root);

    std::string sceneName;
    uint64_t serialNumber;
    std::vector<std::unique_ptr<GameObject>> objectList;
    std::vector<Component*> componentList; // creation order; null where destroyed
    std::vector<Component*> pendingStart;
    std::vector<GameObject*> pendingDestroy;
    std::vector<Component*> pendingComponentDestroy;
    struct Delayed {
        Ref<GameObject> object;
        double due;
    };
    std::vector<Delayed> delayedDestroy;
    std::map<std::type_index, std::unique_ptr<SceneService>> services;
    std::vector<SceneService*> serviceOrder;
    bool tearingDown = false;
};
