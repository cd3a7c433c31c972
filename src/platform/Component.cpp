/*
 * Switches a component on and off, and hands its routines and named calls to the shared
 * RoutineScheduler with the component itself as their owner.
 */
#include "platform/Component.h"

#include "platform/GameObject.h"
#include "platform/Scene.h"

Component::~Component() = default;

Transform& Component::transform() const {
    return owner->transform;
}

// The component's own switch and its object's state must both be on; without an owner the answer
// is false.
bool Component::IsActiveAndEnabled() const {
    return isEnabled && owner && owner->activeInHierarchy();
}

void Component::SetEnabled(bool value) {
    if (isEnabled == value) return;
    isEnabled = value;
    // The new value is already stored, but no hook is sent while the component is not created, not
    // live, inactive or being destroyed.
    if (!owner || !owner->live || destroying || !owner->activeInHierarchy() || !created) return;
    // enabledSent keeps the hooks in pairs. It changes before the hook runs, so a SetEnabled call
    // from inside the hook sees the current state.
    if (value && !enabledSent) {
        enabledSent = true;
        OnEnabled();
        // OnStart comes once, so switching on again later does not queue it.
        if (!started && owner->scene()) owner->scene()->QueueStart(*this);
    } else if (!value && enabledSent) {
        enabledSent = false;
        OnDisabled();
    }
}

RoutineHandle Component::StartRoutine(Routine routine) {
    return RoutineScheduler::Instance().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
    RoutineScheduler::Instance().Stop(handle);
}

void Component::StopAllRoutines() {
    RoutineScheduler::Instance().StopAll(*this);
}

void Component::ScheduleCall(const std::string& name, float delay, std::function<void()> call) {
    RoutineScheduler::Instance().Schedule(*this, name, delay, -1.0f, std::move(call));
}

void Component::ScheduleRepeating(const std::string& name, float delay, float interval,
                                  std::function<void()> call) {
    RoutineScheduler::Instance().Schedule(*this, name, delay, interval, std::move(call));
}

void Component::CancelCall(const std::string& name) {
    RoutineScheduler::Instance().Cancel(*this, name);
}

void Component::CancelAllCalls() {
    RoutineScheduler::Instance().CancelAll(*this);
}

bool Component::IsCallPending(const std::string& name) const {
    return RoutineScheduler::Instance().IsPending(*this, name);
}
