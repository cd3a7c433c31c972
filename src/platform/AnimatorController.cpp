/*
 * Builds read-only animation state machines from JSON and shares them by name. Load reads a file
 * and gives the document to Parse, which fills the states through ReadState and then checks the
 * names that link them. Parse refuses unknown names, so in a controller it returns, the default
 * state, each "next" and each transition target can be found. Animator depends on this when it
 * follows them.
 */
#include "platform/AnimatorController.h"

#include "platform/Assets.h"
#include "platform/ComponentRegistry.h"
#include "platform/EngineLog.h"

#include <map>
#include <nlohmann/json.hpp>

namespace {
// Being local to the function, the map is created on first use and does not depend on the start-up
// order of other files.
std::map<std::string, std::shared_ptr<const AnimatorController>>& Cache() {
    static std::map<std::string, std::shared_ptr<const AnimatorController>> cache;
    return cache;
}

// Like ReadState, this reports success as an empty text. The target is set only when both ends
// were read, so a bad pair leaves it without a value.
template <class T>
std::string ReadPair(const nlohmann::json& v, std::optional<std::pair<T, T>>& out) {
    if (!v.is_array() || v.size() != 2) return "needs [from, to]";
    std::pair<T, T> p;
    std::string error = FieldCodec<T>::Read(v[0], p.first);
    if (error.empty()) error = FieldCodec<T>::Read(v[1], p.second);
    if (error.empty()) out = p;
    return error;
}

std::string ReadState(const nlohmann::json& s, AnimationState& state) {
    if (!s.is_object()) return "a state must be an object";
    // The name is read first because later errors quote it.
    if (!s.contains("name") || !s["name"].is_string() || s["name"].get<std::string>().empty())
        return "a state needs a name";
    state.name = s["name"].get<std::string>();
    std::string error;
    // Fields that are absent keep the defaults of AnimationState, such as 8 frames per second and
    // looping on. The first error skips the remaining reads, so it is the one reported.
    if (s.contains("frames")) error = FieldCodec<std::vector<std::string>>::Read(s["frames"], state.frames);
    if (error.empty() && s.contains("frameRate"))
        error = FieldCodec<float>::Read(s["frameRate"], state.frameRate);
    if (error.empty() && s.contains("loop")) error = FieldCodec<bool>::Read(s["loop"], state.loop);
    if (error.empty() && s.contains("next")) error = FieldCodec<std::string>::Read(s["next"], state.next);
    if (error.empty() && s.contains("tween")) {
        const nlohmann::json& t = s["tween"];
        if (!t.is_object()) return "\"tween\" must be an object";
        // A tween that gives no duration lasts one second. The struct's own default of 0 would
        // mean that there is no tween.
        state.duration = 1;
        if (t.contains("duration")) error = FieldCodec<float>::Read(t["duration"], state.duration);
        if (error.empty() && t.contains("pingPong"))
            error = FieldCodec<bool>::Read(t["pingPong"], state.pingPong);
        if (error.empty() && t.contains("scale")) error = ReadPair(t["scale"], state.scale);
        if (error.empty() && t.contains("rotation")) error = ReadPair(t["rotation"], state.rotation);
        if (error.empty() && t.contains("color")) error = ReadPair(t["color"], state.color);
        if (error.empty() && state.duration <= 0) error = "a tween needs a duration above 0";
    }
    // Length divides by this rate.
    if (error.empty() && state.frameRate <= 0) error = "frameRate must be above 0";
    // Together with the checks above, this ensures that a parsed state has a length above 0.
    if (error.empty() && state.frames.empty() && state.duration <= 0)
        error = "a state needs frames or a tween";
    return error.empty() ? error : "state \"" + state.name + "\": " + error;
}
} // namespace

float AnimationState::Length() const {
    // Four frames at 8 per second take 0.5 seconds; with a tween of 1 second the state lasts 1,
    // the longer of the two.
    const float frameTime = frames.empty() ? 0 : static_cast<float>(frames.size()) / frameRate;
    return std::max(frameTime, duration);
}

// The pointer leads into the states list, so it is valid only while the controller lives and the
// list is unchanged.
const AnimationState* AnimatorController::FindState(const std::string& stateName) const {
    for (const AnimationState& s : states)
        if (s.name == stateName) return &s;
    return nullptr;
}

// Within each of the two passes the first match in list order wins. From "Idle", a transition
// naming "Idle" is chosen even if one from "any" with the same trigger is listed earlier.
const AnimationState* AnimatorController::Follow(const std::string& current,
                                                 const std::string& trigger) const {
    // A transition out of the current state wins over one from any state.
    for (const bool fromAny : {false, true})
        for (const AnimationTransition& t : transitions)
            if (t.trigger == trigger && (fromAny ? t.from == "any" : t.from == current))
                return FindState(t.to);
    return nullptr;
}

std::shared_ptr<const AnimatorController>
AnimatorController::Parse(const nlohmann::json& doc, const std::string& source, std::string& error) {
    auto c = std::make_shared<AnimatorController>();
    c->name = source;
    // Refusing an empty list here is what allows front() to be used for the default state below.
    if (!doc.is_object() || !doc.contains("states") || !doc["states"].is_array() || doc["states"].empty()) {
        error = "needs a list of \"states\"";
        return nullptr;
    }
    for (const auto& s : doc["states"]) {
        AnimationState state;
        error = ReadState(s, state);
        if (!error.empty()) return nullptr;
        // FindState returns the first match, so a second state of the same name could not be
        // reached.
        if (c->FindState(state.name)) {
            error = "state \"" + state.name + "\" appears twice";
            return nullptr;
        }
        c->states.push_back(std::move(state));
    }
    // Without a "defaultState" the first state listed is the one to start in.
    c->defaultState = doc.value("defaultState", c->states.front().name);
    if (!c->FindState(c->defaultState)) {
        error = "the default state \"" + c->defaultState + "\" is not one of the states";
        return nullptr;
    }
    if (doc.contains("transitions")) {
        if (!doc["transitions"].is_array()) {
            error = "\"transitions\" must be a list";
            return nullptr;
        }
        for (const auto& t : doc["transitions"]) {
            // A missing "from" means any state. A missing trigger or "to" becomes an empty text,
            // which the check below refuses, since no state can have an empty name.
            AnimationTransition tr{t.value("from", std::string("any")), t.value("trigger", std::string()),
                                   t.value("to", std::string())};
            if (tr.trigger.empty() || !c->FindState(tr.to) || (tr.from != "any" && !c->FindState(tr.from))) {
                error = "transition " + t.dump() + " needs a trigger and known states";
                return nullptr;
            }
            c->transitions.push_back(std::move(tr));
        }
    }
    // This check waits until the states have all been read, because a state may move on to one
    // listed after it.
    for (const AnimationState& s : c->states)
        if (!s.next.empty() && !c->FindState(s.next)) {
            error = "state \"" + s.name + "\" moves on to the unknown state \"" + s.next + "\"";
            return nullptr;
        }
    return c;
}

std::shared_ptr<const AnimatorController> AnimatorController::Load(const std::string& name) {
    // A remembered null counts as a hit too, so a broken or absent file is read and reported once
    // until ClearCache is called.
    if (auto it = Cache().find(name); it != Cache().end()) return it->second;
    const std::string file = "animations/" + name + ".json";
    std::shared_ptr<const AnimatorController> result;
    if (const auto text = Assets::ReadText(file)) {
        const nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
        // Parsing reports bad JSON through a discarded value instead of an exception, and Parse is
        // then skipped.
        std::string error = doc.is_discarded() ? "is not valid JSON" : "";
        if (error.empty()) result = Parse(doc, name, error);
        if (!result) EngineLog::Error("The animation file " + file + " cannot be used: " + error);
    } else {
        EngineLog::Error("The animation file " + file + " was not found");
    }
    Cache()[name] = result;
    return result;
}

// Animators that hold a controller keep it through their shared pointer; only later calls to Load
// read the files again.
void AnimatorController::ClearCache() {
    Cache().clear();
}
