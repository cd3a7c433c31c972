/*
 * Owns an object's components and sends them their created, enabled and disabled callbacks. A
 * change of the object's own flag or of its parent recomputes the effective activity, carries it
 * down the tree and, on live objects, ends in DeliverEnableState, which compares the state each
 * component should have with what it was last told. Starting is left to the scene's queue.
 */
#include "platform/GameObject.h"

#include "platform/ComponentRegistry.h"
#include "platform/EngineLog.h"
#include "platform/Scene.h"

GameObject::~GameObject() {
    // Components go first, while the object they belong to still exists.
    componentList.clear();
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component) {
    if (!component) return nullptr;
    Component* c = component.get();
    c->owner = this;
    componentList.push_back(std::move(component));
    // Owner and list entry are set before this point, and the scene knows the component before its
    // callbacks run, which on a live object happens within this call.
    if (owningScene) owningScene->Register(*c);
    if (live) DeliverEnableState();
    return c;
}

Component* GameObject::AddComponentByName(const std::string& typeName) {
    const ComponentRegistry::TypeInfo* info = ComponentRegistry::Instance().Find(typeName);
    if (!info) {
        EngineLog::Error("Unknown component type '" + typeName + "' on object '" + name + "'");
        return nullptr;
    }
    auto component = info->factory();
    component->registeredName = info->name;
    return AddComponent(std::move(component));
}

void GameObject::SetActive(bool value) {
    if (isActiveSelf == value) return;
    isActiveSelf = value;
    RefreshActive(true);
}

void GameObject::OnParentChanged() {
    RefreshActive(true);
}

void GameObject::RefreshActive(bool notify) {
    const Transform* p = transform.parent();
    const bool now = isActiveSelf && (!p || p->gameObject().isActiveInHierarchy);
    const bool changed = now != isActiveInHierarchy;
    isActiveInHierarchy = now;
    if (changed && notify && live) DeliverEnableState();
    // Children are visited only when the effective state flips; under an inactive parent,
    // switching this object changes nothing below it.
    if (changed)
        for (Transform* child : transform.children())
            child->gameObject().RefreshActive(notify);
}

void GameObject::DeliverEnableState() {
    if (destroying) return;
    // Walked by index with the size read each turn, since a callback may add a component during
    // the walk.
    for (size_t i = 0; i < componentList.size(); ++i) {
        Component& c = *componentList[i];
        if (c.destroying) continue;
        if (isActiveInHierarchy && !c.created) {
            c.created = true;
            c.OnCreated();
            // OnCreated may have switched the object off or begun its destruction, and the
            // remaining components must then not be created.
            if (destroying || !isActiveInHierarchy) break;
        }
        const bool shouldRun = isActiveInHierarchy && c.isEnabled && c.created && !c.destroying;
        if (shouldRun && !c.enabledSent) {
            // Set before the callback, so a nested delivery from inside OnEnabled does not send it
            // twice.
            c.enabledSent = true;
            c.OnEnabled();
            if (!c.started && owningScene) owningScene->QueueStart(c);
        } else if (!shouldRun && c.enabledSent) {
            c.enabledSent = false;
            c.OnDisabled();
            // Routines end when their object is switched off; delayed calls go on.
            if (!isActiveInHierarchy) c.StopAllRoutines();
        }
    }
}

// Searches depth first: a match deep below the first child wins over a direct second child.
GameObject* GameObject::FindBelow(std::string_view name) const {
    for (Transform* child : transform.children()) {
        GameObject& object = child->gameObject();
        if (object.name == name) return &object;
        if (GameObject* deeper = object.FindBelow(name)) return deeper;
    }
    return nullptr;
}
