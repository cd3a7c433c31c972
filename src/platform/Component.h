#pragma once
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/Routine.h"

#include <functional>
#include <string>

class GameObject;
class Transform;

// What a solid contact tells both objects.
struct Collision2D {
    GameObject* other = nullptr;
    Vec2 point{};
    Vec2 normal{}; // points from the other object towards this one
    Vec2 relativeVelocity{};
};

// Base of every behaviour. The engine calls the hooks in this order:
//   OnCreated -> OnEnabled (when the object is active) -> OnStart (once, before the first physics
//   step or frame the component takes part in) -> OnPhysicsStep (every 1/60 s step) / OnFrame /
//   OnLateFrame (every frame) -> OnDisabled (when switched off or deactivated) -> OnDestroyed.
// Contact and overlap hooks arrive after each physics step with the other object.
class Component : public EngineObject {
  public:
    ~Component() override;

    GameObject& gameObject() const { return *owner; }
    Transform& transform() const;

    bool enabled() const { return isEnabled; }
    void SetEnabled(bool value);
    bool IsActiveAndEnabled() const;
    // The registered type name, for messages and the scene files.
    const std::string& typeName() const { return registeredName; }

    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    // Delayed calls by name, on game time; they are owned by the component and end with it.
    void ScheduleCall(const std::string& name, float delay, std::function<void()> call);
    void ScheduleRepeating(const std::string& name, float delay, float interval, std::function<void()> call);
    void CancelCall(const std::string& name);
    void CancelAllCalls();
    bool IsCallPending(const std::string& name) const;

    virtual void OnCreated() {}
    virtual void OnEnabled() {}
    virtual void OnStart() {}
    virtual void OnPhysicsStep() {}
    virtual void OnFrame() {}
    virtual void OnLateFrame() {}
    virtual void OnContactBegin(const Collision2D& collision) {}
    virtual void OnContactEnd(const Collision2D& collision) {}
    virtual void OnOverlapBegin(GameObject& other) {}
    virtual void OnOverlapEnd(GameObject& other) {}
    virtual void OnDisabled() {}
    virtual void OnDestroyed() {}

    // What the render pass does with this component: nothing, draw it in the world, or on a canvas.
    enum class DrawKind : unsigned char { None, World, UI };
    DrawKind drawKind() const { return kind; }

  protected:
    void SetDrawKind(DrawKind k) { kind = k; }

  private:
    DrawKind kind = DrawKind::None;
    friend class GameObject;
    friend class Scene;
    GameObject* owner = nullptr;
    std::string registeredName;
    bool isEnabled = true;
    bool created = false;     // OnCreated delivered
    bool enabledSent = false; // OnEnabled delivered and not yet followed by OnDisabled
    bool started = false;     // OnStart delivered
    bool destroying = false;
    bool reap = false; // removed at the end of this flush
};
