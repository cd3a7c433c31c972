/*
 * Converts the bindings to JSON and back, and finds the action that a key or pad button belongs
 * to. Both conversions use one table of action names, indexed by GameAction. Reading starts from
 * the defaults and overwrites entries in place, so the result keeps the one row per action that Of
 * needs for its indexing.
 */
#include "foundation/SerializableBindings.h"

#include <nlohmann/json.hpp>

namespace {
// Must follow the order of GameAction, whose value is the index. The stored text uses these names,
// so renaming one makes entries saved earlier unknown.
constexpr std::array<const char*, static_cast<size_t>(GameAction::Count)> kActionNames = {
    "Left", "Right", "Jump", "Shoot", "SuperWeapon", "Weapon1", "Weapon2", "Pause"};

std::optional<GameAction> ActionFromName(const std::string& name) {
    for (size_t i = 0; i < kActionNames.size(); ++i)
        if (name == kActionNames[i]) return static_cast<GameAction>(i);
    return std::nullopt;
}
} // namespace

SerializableBindings SerializableBindings::Defaults() {
    using K = KeyCode;
    using P = PadButton;
    SerializableBindings b;
    // Of uses the action's value as the row index, so the rows must stand in enum order with none
    // left out: Jump is 2 and has to be the third row.
    b.Bindings = {
        {GameAction::Left, {K::LeftArrow, K::A}, P::DPadLeft, {-1, 0, 0}},
        {GameAction::Right, {K::RightArrow, K::D}, P::DPadRight, {1, 0, 0}},
        {GameAction::Jump, {K::UpArrow, K::W, K::Space}, P::A, {0, 1, 0}},
        {GameAction::Shoot, {K::Return, K::KeypadEnter}, P::X, {}},
        {GameAction::SuperWeapon, {K::Q}, P::Y, {}},
        {GameAction::Weapon1, {K::Alpha1}, P::LeftShoulder, {}},
        {GameAction::Weapon2, {K::Alpha2}, P::RightShoulder, {}},
        {GameAction::Pause, {K::P}, P::Start, {}},
    };
    return b;
}

const char* SerializableBindings::ActionName(GameAction action) {
    return action == GameAction::Count ? "" : kActionNames[static_cast<size_t>(action)];
}

std::optional<GameAction> SerializableBindings::ActionOfKey(KeyCode key) const {
    // If two actions share a key, the earlier row wins.
    for (const InputBinding& b : Bindings)
        for (KeyCode k : b.Keys)
            if (k == key) return b.Action;
    return std::nullopt;
}

std::optional<GameAction> SerializableBindings::ActionOfButton(PadButton button) const {
    // Actions without a button hold None, so asking for None must not match them.
    for (const InputBinding& b : Bindings)
        if (b.Button == button && button != PadButton::None) return b.Action;
    return std::nullopt;
}

std::string SerializableBindings::ToJson() const {
    nlohmann::json out = nlohmann::json::object();
    for (const InputBinding& b : Bindings) {
        nlohmann::json keys = nlohmann::json::array();
        for (KeyCode k : b.Keys)
            keys.push_back(Input::KeyName(k));
        // Each inner pair starts with a string, so the JSON library makes an object of the braces,
        // not an array.
        out[ActionName(b.Action)] = {{"keys", keys}, {"pad", Gamepad::ButtonName(b.Button)}};
    }
    return out.dump();
}

SerializableBindings SerializableBindings::FromJson(const std::string& text, std::string& error) {
    SerializableBindings b = Defaults();
    error.clear();
    // With exceptions turned off, malformed text gives a discarded value, which the object check
    // below rejects along with valid JSON of another kind.
    const nlohmann::json in = nlohmann::json::parse(text, nullptr, false);
    if (!in.is_object()) {
        error = "the stored key bindings are not a JSON object; the default keys are used";
        return b;
    }
    for (const auto& [name, entry] : in.items()) {
        const auto action = ActionFromName(name);
        if (!action || !entry.is_object()) {
            // Reading goes on after a bad entry, and a later problem replaces this message.
            error = "the stored key bindings name an unknown action \"" + name + "\"";
            continue;
        }
        InputBinding& target = b.Of(*action);
        if (const auto keys = entry.find("keys"); keys != entry.end() && keys->is_array()) {
            std::vector<KeyCode> read;
            for (const auto& k : *keys) {
                const KeyCode code = k.is_string() ? Input::KeyFromName(k.get<std::string>()) : KeyCode::None;
                if (code == KeyCode::None) {
                    error = "the stored key bindings of " + name + " hold an unknown key " + k.dump();
                    continue;
                }
                read.push_back(code);
            }
            // Replaces the default keys rather than adding to them: a stored list with only W for
            // Jump drops the up arrow and space.
            target.Keys = read;
        }
        if (const auto pad = entry.find("pad"); pad != entry.end() && pad->is_string()) {
            const std::string padName = pad->get<std::string>();
            const PadButton button = Gamepad::ButtonFromName(padName);
            // None from an empty name is accepted and unbinds the button; from other text it is an
            // error and the default button stays.
            if (button == PadButton::None && !padName.empty())
                error =
                    "the stored key bindings of " + name + " hold an unknown pad button \"" + padName + "\"";
            else
                target.Button = button;
        }
    }
    return b;
}
