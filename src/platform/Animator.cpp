/*
 * Plays the states of an AnimatorController on one object. Each late frame tries the pending
 * triggers, then Advance adds the frame time and Apply writes sprite, scale, angle and colour.
 * State changes go through Enter, which restarts the clock and shows the new state at once. The
 * current state is a pointer into the controller's own list, so the two have to be replaced
 * together.
 */
#include "platform/Animator.h"

#include "platform/ComponentRegistry.h"
#include "platform/EngineLog.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/SpriteRenderer.h"
#include "platform/Time.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

namespace {
const auto reg = ComponentType<Animator>("Animator")
                     .Field("controller", &Animator::controllerName)
                     .Setter<nlohmann::json>("states", [](Animator& a, const nlohmann::json& v) {
                         std::string error;
                         auto parsed = AnimatorController::Parse(v, "inline", error);
                         if (!parsed)
                             EngineLog::Error("Animator: the inline state machine cannot be used: " + error);
                         // After a failed parse this passes null and leaves no machine, so
                         // EnsureController can still load a named controller.
                         a.SetController(parsed);
                     });

// currentStateName returns a reference, so the text for "no state" has to outlive the call.
const std::string kNoState;

} // namespace

void Animator::SetController(std::shared_ptr<const AnimatorController> value) {
    machine = std::move(value);
    // The old pointer led into the previous controller, which may just have been freed. Pending
    // triggers and the captured base values are kept.
    current = nullptr;
    if (machine) Enter(machine->FindState(machine->defaultState));
}

// While loading fails this tries again on each late frame, but AnimatorController::Load remembers
// the failure, so the file is not read or reported again.
void Animator::EnsureController() {
    if (!machine && !controllerName.empty()) SetController(AnimatorController::Load(controllerName));
}

void Animator::SetTrigger(const std::string& trigger) {
    // Keeping each trigger at most once means a single use clears it.
    if (!IsTriggerSet(trigger)) triggers.push_back(trigger);
}

void Animator::ResetTrigger(const std::string& trigger) {
    std::erase(triggers, trigger);
}

bool Animator::IsTriggerSet(const std::string& trigger) const {
    return std::find(triggers.begin(), triggers.end(), trigger) != triggers.end();
}

void Animator::Play(const std::string& stateName) {
    EnsureController();
    const AnimationState* state = machine ? machine->FindState(stateName) : nullptr;
    if (!state) {
        EngineLog::Error("Animator on " + gameObject().name + " has no state \"" + stateName + "\"");
        return;
    }
    Enter(state);
}

const std::string& Animator::currentStateName() const {
    return current ? current->name : kNoState;
}

// For a loop of 2 seconds with 3 seconds elapsed this gives 1.5. Without a state it gives 0.
float Animator::normalizedTime() const {
    const float length = current ? current->Length() : 0;
    return length > 0 ? elapsed / length : 0;
}

void Animator::Enter(const AnimationState* state) {
    current = state;
    elapsed = 0;
    Apply();
}

void Animator::OnStart() {
    EnsureController();
    Apply();
}

void Animator::OnLateFrame() {
    EnsureController();
    if (!machine || !current) return;
    // Each set trigger is tried in the order it was set; one that leads to the state already
    // playing is used up without restarting it, so a trigger repeated every frame holds the state.
    for (size_t i = 0; i < triggers.size();) {
        if (const AnimationState* to = machine->Follow(current->name, triggers[i])) {
            // The index stays put because the next trigger moves into this place. Later triggers
            // are tried against the state just entered.
            triggers.erase(triggers.begin() + static_cast<std::ptrdiff_t>(i));
            if (to != current) Enter(to);
        } else {
            ++i;
        }
    }
    Advance(Time::deltaTime());
}

void Animator::Advance(float seconds) {
    if (!current) return;
    // Negative time counts as zero, so an animation does not run backwards.
    elapsed += std::max(0.0f, seconds);
    const float length = current->Length();
    if (!current->loop && elapsed >= length && !current->next.empty()) {
        const AnimationState* next = machine->FindState(current->next);
        // The surplus is taken before Enter sets the clock to 0 and is handed to the next state.
        // With a length of 0.5, moving from 0.45 by 0.1 starts the next state at 0.05. One call
        // moves on by one state at most.
        const float over = elapsed - length;
        Enter(next);
        elapsed = over;
    }
    Apply();
}

void Animator::Apply() {
    if (!current) return;
    SpriteRenderer* sr = gameObject().GetComponent<SpriteRenderer>();
    // The object's own look is captured once, before the first change. Tweens are computed from it
    // each time, so their effects do not build up from frame to frame.
    if (!baseCaptured) {
        baseCaptured = true;
        baseScale = transform().localScale();
        baseAngles = transform().localEulerAngles();
        if (sr) baseColor = sr->color;
    }
    const float length = current->Length();
    const bool finished = !current->loop && elapsed >= length;
    if (!current->frames.empty() && sr) {
        const int count = static_cast<int>(current->frames.size());
        // At 8 frames per second, 0.6 seconds gives 4.8 and so frame 4. With four frames a loop
        // wraps to 0, while a single run stays on the last, 3.
        int frame = static_cast<int>(std::floor(elapsed * current->frameRate));
        frame = current->loop ? frame % count : std::min(frame, count - 1);
        sr->sprite = current->frames[static_cast<size_t>(frame)];
    }
    // States without a tween stop here, which also keeps the division below away from zero.
    if (current->duration <= 0) return;
    // A finished state needs the fixed 1 because fmod gives 0 at exactly one duration. If the
    // frames outlast the tween, the tween repeats until they end.
    float f = finished ? 1.0f : std::fmod(elapsed, current->duration) / current->duration;
    // Folds the fraction so that it rises and falls: 0.25 gives 0.5, 0.5 gives 1 and 0.75 gives
    // 0.5. A finished state therefore rests at the "from" value.
    if (current->pingPong) f = 1.0f - std::abs(2.0f * f - 1.0f);
    if (current->scale) {
        const float s = Lerp(current->scale->first, current->scale->second, f);
        transform().SetLocalScale({baseScale.x * s, baseScale.y * s, baseScale.z});
    }
    if (current->rotation)
        transform().SetLocalEulerAngles(
            {baseAngles.x, baseAngles.y,
             baseAngles.z + Lerp(current->rotation->first, current->rotation->second, f)});
    if (current->color && sr) {
        const Color& a = current->color->first;
        const Color& b = current->color->second;
        sr->color = {baseColor.r * Lerp(a.r, b.r, f), baseColor.g * Lerp(a.g, b.g, f),
                     baseColor.b * Lerp(a.b, b.b, f), baseColor.a * Lerp(a.a, b.a, f)};
    }
}
