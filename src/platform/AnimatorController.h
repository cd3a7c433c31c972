#pragma once
#include "platform/Color.h"

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

// One state: a run of sprite frames, and/or a tween of scale, rotation and colour over `duration`.
// A state that does not loop moves on to `next` (when named) once it has played through.
struct AnimationState {
    std::string name;
    std::vector<std::string> frames;
    float frameRate = 8;
    bool loop = true;
    std::string next;

    float duration = 0; // tween length in seconds; 0: no tween
    bool pingPong = false;
    std::optional<std::pair<float, float>> scale;    // multiplies the object's own scale
    std::optional<std::pair<float, float>> rotation; // degrees added to the object's own angle
    std::optional<std::pair<Color, Color>> color;    // multiplies the sprite's own colour

    // Seconds for one pass through the frames or the tween.
    float Length() const;
};

// A trigger moves from `from` (or from any state when `from` is "any") to `to`.
struct AnimationTransition {
    std::string from;
    std::string trigger;
    std::string to;
};

// A state machine described in data: assets/animations/<name>.json or inline in a scene.
//   { "defaultState": "Idle",
//     "states": [ { "name": "Idle", "frames": ["player_idle_0", "player_idle_1"], "frameRate": 6 },
//                 { "name": "Pulse", "tween": { "duration": 1, "scale": [1, 1.2], "pingPong": true } },
//                 { "name": "Opening", "frames": ["chest_opening_0"], "loop": false, "next": "Open" } ],
//     "transitions": [ { "from": "any", "trigger": "ToRun", "to": "Run" } ] }
class AnimatorController {
  public:
    std::string name;
    std::string defaultState;
    std::vector<AnimationState> states;
    std::vector<AnimationTransition> transitions;

    const AnimationState* FindState(const std::string& stateName) const;
    // The state a trigger leads to from `current`, or null when it leads nowhere from there.
    const AnimationState* Follow(const std::string& current, const std::string& trigger) const;

    // Null with `error` set when the description is unusable.
    static std::shared_ptr<const AnimatorController> Parse(const nlohmann::json& document,
                                                           const std::string& source, std::string& error);
    // From assets/animations/<name>.json, read once; null with an error in the log when broken.
    static std::shared_ptr<const AnimatorController> Load(const std::string& name);
    static void ClearCache();
};
