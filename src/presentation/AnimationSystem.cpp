/*
 * Switches an animator to a named state and keeps the interrupted states on a stack. A timed play
 * schedules RestoreAnimation, which pops the latest one.
 */
#include "presentation/AnimationSystem.h"

#include "foundation/DebugSystem.h"
#include "platform/Animator.h"
#include "platform/Component.h"
#include "platform/GameObject.h"

AnimationSystem::AnimationSystem(GameObject* object, Animator* machine)
    : sceneObject(object), animator(machine) {}

void AnimationSystem::PlayAnimationByName(const std::string& animationName, float timeSeconds) {
    if (animationName.empty()) {
        DebugSystem::Instance().Log("Animation name is empty at " +
                                    (sceneObject ? sceneObject->name : std::string()));
        return;
    }
    Animator* machine = animator.get();
    if (!machine) return;
    const std::string& playing = machine->currentStateName();
    // Copied before Play changes the current state. If A is interrupted by B and B by C, the stack
    // holds A, B and the first restore returns to B.
    storedAnimationNames.emplace_back(playing.empty() ? defaultAnimationName : playing, 0.0f);
    machine->Play(animationName);
    if (timeSeconds < 0) return;
    // The lambda holds its own share of `alive`, so it can test the flag without touching `this`,
    // which may be gone.
    Invoke(
        *machine,
        [this, alive = alive] {
            if (*alive) RestoreAnimation(storedAnimationNames);
        },
        static_cast<int>(timeSeconds * 1000));
}

void AnimationSystem::RestoreAnimation(std::vector<std::pair<std::string, float>>& stack) {
    // An empty stack falls back to the default state.
    std::string name = defaultAnimationName;
    if (!stack.empty()) {
        name = stack.back().first;
        stack.pop_back();
    }
    if (Animator* machine = animator.get()) machine->Play(name);
}

void AnimationSystem::Invoke(Component& owner, std::function<void()> action, int delayMilliseconds) {
    owner.ScheduleCall("AnimationSystem.Invoke", static_cast<float>(delayMilliseconds) / 1000.0f,
                       std::move(action));
}
