#pragma once
#include "platform/AnimatorController.h"
#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/Math.h"

#include <memory>
#include <string>
#include <vector>

// Plays an animation state machine on its object: sprite frames go to the object's SpriteRenderer,
// tweens to its scale, angle and sprite colour. A trigger stays set until a transition uses it or it
// is reset; triggers are looked at after every frame hook, so one set this frame acts this frame.
class Animator : public Component {
  public:
    // The name of a file in assets/animations (without ".json").
    std::string controllerName;

    void SetController(std::shared_ptr<const AnimatorController> value);
    const AnimatorController* controller() const { return machine.get(); }

    void SetTrigger(const std::string& trigger);
    void ResetTrigger(const std::string& trigger);
    bool IsTriggerSet(const std::string& trigger) const;
    // Jumps to a state now, from its start; an unknown name is reported and changes nothing.
    void Play(const std::string& stateName);
    const std::string& currentStateName() const;
    bool IsInState(const std::string& stateName) const { return currentStateName() == stateName; }
    // Passes through the current state (1 is one full pass; loops keep counting).
    float normalizedTime() const;
    // Moves time on by `seconds` (the frame hook does this with the frame time).
    void Advance(float seconds);

    void OnStart() override;
    void OnLateFrame() override;

  private:
    void Enter(const AnimationState* state);
    void Apply();
    void EnsureController();

    std::shared_ptr<const AnimatorController> machine;
    const AnimationState* current = nullptr;
    std::vector<std::string> triggers;
    float elapsed = 0;
    bool baseCaptured = false;
    Vec3 baseScale{1, 1, 1};
    Vec3 baseAngles{};
    Color baseColor{1, 1, 1, 1};
};
