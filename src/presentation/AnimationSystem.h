#pragma once
#include "platform/Ref.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class Animator;
class Component;
class GameObject;

// Plays a named state on an object's animator and can go back to the state it interrupted after a
// while. The way back is a delayed call of the animator's own, so it runs in the frame loop like
// every other engine call and ends with the animator.
class AnimationSystem {
  public:
    static constexpr const char* IDLE_ANIMATION = "WalkFWD";
    static constexpr const char* WALK_ANIMATION = "IdleBattle";
    static constexpr const char* RUN_ANIMATION = "Run";
    static constexpr const char* HIT_ANIMATION = "GetHit";
    static constexpr const char* SPIN_ANIMATION = "Victory";

    AnimationSystem(GameObject* sceneObject, Animator* animator);
    ~AnimationSystem() { *alive = false; }
    AnimationSystem(const AnimationSystem&) = delete;
    AnimationSystem& operator=(const AnimationSystem&) = delete;

    Ref<GameObject> sceneObject;
    Ref<Animator> animator;
    // The states interrupted so far, the latest last; the number is always 0.
    std::vector<std::pair<std::string, float>> storedAnimationNames;
    std::string defaultAnimationName = WALK_ANIMATION;

    // A negative time keeps the new state.
    void PlayAnimationByName(const std::string& animationName, float timeSeconds);
    void RestoreAnimation(std::vector<std::pair<std::string, float>>& stack);
    // Runs `action` once, `delayMilliseconds` of game time from now, in the frame loop on behalf of
    // `owner`; nothing runs if the owner is gone by then.
    static void Invoke(Component& owner, std::function<void()> action, int delayMilliseconds);

  private:
    // A pending restore may outlive this player (not its animator): it checks this flag first.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};
