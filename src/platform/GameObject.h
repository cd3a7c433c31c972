#pragma once
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Transform.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class Scene;

// A scene object: a name, a tag, a layer, an active flag, a transform and its components.
class GameObject : public EngineObject {
  public:
    static constexpr int IGNORE_RAYCAST_LAYER = 2;

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;
    Transform transform{*this};

    ~GameObject() override;

    bool activeSelf() const { return isActiveSelf; }
    bool activeInHierarchy() const { return isActiveInHierarchy; }
    void SetActive(bool value);
    bool CompareTag(const std::string& t) const { return tag == t; }
    Scene* scene() const { return owningScene; }
    bool IsDestroying() const { return destroying; }

    // Adds a component; on a live object its OnCreated and OnEnabled run at once.
    Component* AddComponent(std::unique_ptr<Component> component);
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        return static_cast<T*>(AddComponent(std::make_unique<T>(std::forward<Args>(args)...)));
    }
    Component* AddComponentByName(const std::string& typeName);

    template <class T>
    T* GetComponent() const {
        for (const auto& c : componentList)
            if (!c->destroying)
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : componentList)
            if (!c->destroying)
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !isActiveInHierarchy) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Transform* c : transform.children())
            if (T* t = c->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !isActiveInHierarchy) return;
        for (T* t : GetComponents<T>())
            out.push_back(t);
        for (Transform* c : transform.children())
            c->gameObject().GetComponentsInChildren<T>(out, includeInactive);
    }
    // The first object below this one (children, then theirs, in order) named `name`, hidden ones
    // included; null when there is none. A panel's widgets are found this way: panels start hidden and
    // reuse names that other panels carry too.
    GameObject* FindBelow(std::string_view name) const;
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = &transform; t; t = t->parent())
            if (T* c = t->gameObject().GetComponent<T>()) return c;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return componentList; }

  private:
    friend class Scene;
    friend class Transform;
    friend class Component;
    void OnParentChanged();
    void RefreshActive(bool notify);
    void DeliverEnableState();

    Scene* owningScene = nullptr;
    std::vector<std::unique_ptr<Component>> componentList;
    bool isActiveSelf = true;
    bool isActiveInHierarchy = true;
    bool live = false; // hooks are delivered once the object has been brought to life
    bool destroying = false;
    bool reap = false;
};
