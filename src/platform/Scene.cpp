/*
 * Owns a scene's objects and drives their components' hooks from start through physics and frame
 * steps to teardown. Creation has two stages: an object is first added silently, then BringToLife
 * sends the enable hooks for its tree. Destruction is staged too: a request sets flags and joins a
 * pending list, DrainPending runs the disable and destroy hooks, and Reap frees the memory. Until
 * Reap runs, the raw pointers in the lists still point at real objects, so loops test flags such
 * as destroying and reap.
 */
#include "platform/Scene.h"

#include "platform/Check.h"
#include "platform/Time.h"

#include <algorithm>
#include <atomic>

Scene::Scene(std::string name) : sceneName(std::move(name)) {
    static std::atomic<uint64_t> made{0};
    // Pre-increment makes the first serial 1, and the atomic keeps numbers distinct when scenes
    // are made on several threads.
    serialNumber = ++made;
}

Scene::~Scene() {
    DestroyAllNow();
}

GameObject* Scene::CreateObjectForBuild(const std::string& name, Transform* parent) {
    auto object = std::make_unique<GameObject>();
    GameObject* o = object.get();
    o->name = name;
    o->owningScene = this;
    objectList.push_back(std::move(object));
    ZV_CHECK(!parent || parent->gameObject().scene() == this,
             "a new object's parent belongs to another scene");
    if (parent) o->transform.SetParent(parent, false);
    return o;
}

GameObject* Scene::CreateObject(const std::string& name, Transform* parent) {
    GameObject* o = CreateObjectForBuild(name, parent);
    BringToLife(*o);
    return o;
}

// Walks depth first with its own stack instead of recursion. Children are pushed last to first so
// the first one is popped first: A with children B and C, where B has child D, gives A, B, D, C.
// The result is a snapshot, so callers can run hooks that change the hierarchy while they loop
// over it.
std::vector<GameObject*> Scene::Subtree(GameObject& root) {
    std::vector<GameObject*> tree;
    std::vector<GameObject*> stack{&root};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        tree.push_back(o);
        const auto& kids = o->transform.children();
        for (auto it = kids.rbegin(); it != kids.rend(); ++it)
            stack.push_back(&(*it)->gameObject());
    }
    return tree;
}

void Scene::BringToLife(GameObject& root) {
    ZV_CHECK(root.scene() == this, "brought an object to life in a scene that does not own it");
    const std::vector<GameObject*> tree = Subtree(root);
    // The whole tree is live with its active state worked out before the first hook runs, so a
    // parent's hook does not meet half-built children.
    for (GameObject* o : tree) {
        o->live = true;
        o->RefreshActive(false);
    }
    // A hook earlier in this loop may have destroyed a later object; that object is still
    // allocated, so its flag can be read here.
    for (GameObject* o : tree)
        if (!o->destroying) o->DeliverEnableState();
}

void Scene::Register(Component& c) {
    componentList.push_back(&c);
}

// Flags the whole subtree at the time of the request, so the Find methods stop returning the
// children at once although teardown waits for the flush.
void Scene::MarkDestroying(GameObject& o) {
    o.destroying = true;
    for (Transform* child : o.transform.children())
        MarkDestroying(child->gameObject());
}

void Scene::Destroy(GameObject& object, float delay) {
    ZV_CHECK(object.scene() == this, "destroyed an object through a scene that does not own it");
    if (object.destroying) return;
    // A delayed object is not flagged: it can still be found and gets its hooks until it is due.
    // With delay 2 at time 10 it is due at 12, and an immediate Destroy before that still takes
    // effect.
    if (delay > 0) {
        delayedDestroy.push_back({Ref<GameObject>(&object), Time::time() + delay});
        return;
    }
    MarkDestroying(object);
    pendingDestroy.push_back(&object);
}

void Scene::DestroyComponent(Component& component) {
    ZV_CHECK(component.gameObject().scene() == this,
             "destroyed a component through a scene that does not own it");
    if (component.destroying) return;
    component.destroying = true;
    pendingComponentDestroy.push_back(&component);
}

GameObject* Scene::Find(const std::string& name, bool includeInactive) const {
    for (const auto& o : objectList)
        if (!o->destroying && (includeInactive || o->activeInHierarchy()) && o->name == name) return o.get();
    return nullptr;
}

GameObject* Scene::FindWithTag(const std::string& tag) const {
    for (const auto& o : objectList)
        if (!o->destroying && o->activeInHierarchy() && o->tag == tag) return o.get();
    return nullptr;
}

void Scene::FindAllWithTag(const std::string& tag, std::vector<GameObject*>& out) const {
    for (const auto& o : objectList)
        if (!o->destroying && o->activeInHierarchy() && o->tag == tag) out.push_back(o.get());
}

std::vector<GameObject*> Scene::RootObjects() const {
    std::vector<GameObject*> roots;
    for (const auto& o : objectList)
        if (!o->transform.parent() && !o->destroying) roots.push_back(o.get());
    return roots;
}

void Scene::RunPendingStarts() {
    // Index loop: a start may create objects whose components queue their own start.
    for (size_t i = 0; i < pendingStart.size(); ++i) {
        Component* c = pendingStart[i];
        // A component that is not enabled stays queued past the final erase and is tried again on
        // the next call.
        if (!c || c->started || c->destroying || !c->enabledSent) continue;
        // Set before the hook, so a second entry for the same component is skipped.
        c->started = true;
        pendingStart[i] = nullptr;
        c->OnStart();
    }
    std::erase_if(pendingStart, [](Component* c) { return c == nullptr || c->started; });
}

void Scene::PhysicsStep() {
    // Counted before the hooks run, so components registered by a hook wait for the next step.
    const size_t n = componentList.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = componentList[i];
        if (c && c->started && c->enabledSent && !c->destroying) c->OnPhysicsStep();
    }
    // Indexed because a service's step may create another service and grow this vector.
    for (size_t i = 0; i < serviceOrder.size(); ++i)
        serviceOrder[i]->PhysicsStep(*this);
}

void Scene::FrameStep() {
    const size_t n = componentList.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = componentList[i];
        if (c && c->started && c->enabledSent && !c->destroying) c->OnFrame();
    }
    // The late hooks start after the last OnFrame, so they see what the frame hooks of other
    // components did. The same count applies, which leaves out components added during this frame.
    for (size_t i = 0; i < n && i < componentList.size(); ++i) {
        Component* c = componentList[i];
        if (c && c->started && c->enabledSent && !c->destroying) c->OnLateFrame();
    }
    for (size_t i = 0; i < serviceOrder.size(); ++i)
        serviceOrder[i]->FrameStep(*this);
}

void Scene::DestroyTreeNow(GameObject& root) {
    std::vector<GameObject*> tree;
    for (GameObject* o : Subtree(root)) {
        // A child destroyed before its parent has its own pending entry and may already be torn
        // down when the parent's turn comes, or the other way round. This flag keeps the hooks
        // from running twice.
        if (o->reap) continue;
        o->reap = true;
        o->destroying = true;
        tree.push_back(o);
    }
    // Disable hooks run across the whole tree before the first destroy hook, so OnDisabled can
    // still use other components of the tree.
    for (GameObject* o : tree)
        for (size_t i = 0; i < o->componentList.size(); ++i) {
            Component& c = *o->componentList[i];
            if (c.enabledSent) {
                c.enabledSent = false;
                c.OnDisabled();
            }
        }
    for (GameObject* o : tree) {
        for (size_t i = 0; i < o->componentList.size(); ++i)
            RetireComponent(*o->componentList[i]);
        for (SceneService* s : serviceOrder)
            s->BeforeObjectDestroyed(*o);
    }
    // Just the root is unlinked: its parent may live on and must not keep a pointer to freed
    // memory, while links inside the tree go away with it.
    if (root.transform.parentTransform)
        std::erase(root.transform.parentTransform->childList, &root.transform);
    root.transform.parentTransform = nullptr;
}

// Runs a component's last hooks once, guarded by reap. Routines and calls stop before OnDestroyed,
// and the services are told last, while the component still exists.
void Scene::RetireComponent(Component& c) {
    if (c.reap) return;
    c.destroying = true;
    c.reap = true;
    if (c.enabledSent) {
        c.enabledSent = false;
        c.OnDisabled();
    }
    c.StopAllRoutines();
    c.CancelAllCalls();
    if (c.created) c.OnDestroyed();
    for (SceneService* s : serviceOrder)
        s->BeforeComponentDestroyed(c);
}

void Scene::FlushDestroyed() {
    const double now = Time::time();
    for (size_t i = 0; i < delayedDestroy.size(); ++i) {
        // The small tolerance absorbs rounding: an object due at 12 goes when the clock reads
        // 11.9999999995.
        if (delayedDestroy[i].due > now + 1e-9) continue;
        if (GameObject* o = delayedDestroy[i].object.get()) Destroy(*o);
        // An emptied reference marks the entry for the erase below, which also drops entries whose
        // object is already gone.
        delayedDestroy[i].object.reset();
    }
    std::erase_if(delayedDestroy, [](const Delayed& d) { return !d.object; });

    DrainPending();
}

void Scene::DrainPending() {
    // Hooks may destroy more; keep going until nothing is left to do.
    while (!pendingDestroy.empty() || !pendingComponentDestroy.empty()) {
        std::vector<Component*> comps;
        // Swapped out because hooks append to the member list while this batch is looped over; the
        // additions are taken in the next round.
        comps.swap(pendingComponentDestroy);
        // If the owner was torn down in an earlier round, its components were retired with it.
        for (Component* c : comps)
            if (!c->owner->reap) RetireComponent(*c);
        std::vector<GameObject*> objs;
        objs.swap(pendingDestroy);
        for (GameObject* o : objs)
            DestroyTreeNow(*o);
    }
    Reap();
}

// The raw pointer lists are cleaned before the owning lists, because the reap flag cannot be read
// from a freed component.
void Scene::Reap() {
    for (Component*& c : componentList)
        if (c && c->reap) c = nullptr;
    std::erase(componentList, nullptr);
    std::erase_if(pendingStart, [](Component* c) { return c == nullptr || c->reap; });
    for (const auto& o : objectList)
        if (!o->reap)
            std::erase_if(o->componentList, [](const std::unique_ptr<Component>& c) { return c->reap; });
    std::erase_if(objectList, [](const std::unique_ptr<GameObject>& o) { return o->reap; });
}

void Scene::MoveTree(GameObject& root, Scene& to) {
    ZV_CHECK(root.scene() == this && !root.transform.parent(),
             "moved a tree that is not a root of this scene");
    if (&to == this) return;
    for (GameObject* o : Subtree(root)) {
        auto it = std::find_if(objectList.begin(), objectList.end(),
                               [o](const std::unique_ptr<GameObject>& p) { return p.get() == o; });
        if (it == objectList.end()) continue;
        // Ownership moves but the object stays at its address, so pointers to it remain good.
        to.objectList.push_back(std::move(*it));
        objectList.erase(it);
        o->owningScene = &to;
        for (const auto& c : o->componentList) {
            std::replace(componentList.begin(), componentList.end(), c.get(),
                         static_cast<Component*>(nullptr));
            std::replace(pendingStart.begin(), pendingStart.end(), c.get(), static_cast<Component*>(nullptr));
            to.componentList.push_back(c.get());
            // An enabled component that has not started is queued in the new scene; without this
            // its OnStart would be lost with the old queue entry.
            if (!c->started && c->enabledSent) to.pendingStart.push_back(c.get());
        }
    }
    std::erase(componentList, nullptr);
    std::erase(pendingStart, nullptr);
}

void Scene::DestroyAllNow() {
    tearingDown = true;
    for (GameObject* root : RootObjects()) {
        MarkDestroying(*root);
        pendingDestroy.push_back(root);
    }
    DrainPending();
    // Objects made by hooks during tear-down die too.
    if (!objectList.empty()) {
        // No disable or destroy hooks run for these leftovers; they are simply freed, after the
        // raw pointers to their components are cleared.
        for (const auto& o : objectList)
            o->reap = true;
        for (Component*& c : componentList)
            c = nullptr;
        componentList.clear();
        pendingStart.clear();
        objectList.clear();
    }
    tearingDown = false;
}
