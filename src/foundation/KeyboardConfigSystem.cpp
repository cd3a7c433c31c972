/*
 * Maps game actions to keys and pad buttons, answers whether an action is pressed, and lets the
 * player change the mapping. All of it works on one set of bindings in memory, returned by
 * Current; Load replaces that set from the save, and each rebind or reset writes it back whole.
 * Rumble is kept apart: Gamepad holds its state and it has its own save key. Load must run before
 * the first query for saved choices to count.
 */
#include "foundation/KeyboardConfigSystem.h"

#include "foundation/DebugSystem.h"
#include "persistence/SaveSystem.h"

#include <algorithm>

namespace {
// Created on first use, so queries made before Load see the defaults.
SerializableBindings& Current() {
    static SerializableBindings b = SerializableBindings::Defaults();
    return b;
}

void Store() {
    SaveSystem::Instance().SaveData<std::string>(KeyboardConfigSystem::BINDINGS_KEY, Current().ToJson());
}

std::string Describe(GameAction action) {
    std::string name = SerializableBindings::ActionName(action);
    if (name == "SuperWeapon") return "Super weapon";
    if (name == "Weapon1") return "Weapon 1";
    if (name == "Weapon2") return "Weapon 2";
    return name;
}
} // namespace

void KeyboardConfigSystem::Load() {
    SaveSystem& save = SaveSystem::Instance();
    // Without a saved entry this line decides the result: bindings changed in memory do not
    // survive a Load.
    Current() = SerializableBindings::Defaults();
    if (save.HasKey(BINDINGS_KEY)) {
        std::string error;
        Current() = SerializableBindings::FromJson(save.LoadData(BINDINGS_KEY, ""), error);
        // An error is only reported; whatever FromJson returned stays in use.
        if (!error.empty()) DebugSystem::Instance().Error("Key bindings: " + error);
    }
    Gamepad::SetRumbleEnabled(save.LoadData<bool>(RUMBLE_KEY, true));
}

const SerializableBindings& KeyboardConfigSystem::Bindings() {
    return Current();
}

bool KeyboardConfigSystem::ActionDown(GameAction action) {
    const InputBinding& b = Current().Of(action);
    if (std::any_of(b.Keys.begin(), b.Keys.end(), [](KeyCode k) { return Input::GetKeyDown(k); }))
        return true;
    // Escape pauses whatever the bindings say, and RebindKey refuses it as a key, so this way to
    // pause cannot be rebound away. The left mouse button shoots in the same fixed way. ActionHeld
    // has neither extra.
    if (action == GameAction::Pause && Input::GetKeyDown(KeyCode::Escape)) return true;
    if (action == GameAction::Shoot && Input::GetMouseButtonDown(0)) return true;
    return Gamepad::GetButtonDown(b.Button);
}

bool KeyboardConfigSystem::ActionHeld(GameAction action) {
    const InputBinding& b = Current().Of(action);
    if (std::any_of(b.Keys.begin(), b.Keys.end(), [](KeyCode k) { return Input::GetKey(k); })) return true;
    return Gamepad::GetButton(b.Button);
}

float KeyboardConfigSystem::RunAxis() {
    // Keys and pad buttons beat the stick. Left and Right held together cancel to 0, and then the
    // stick decides.
    float v = 0;
    if (ActionHeld(GameAction::Left)) v -= 1;
    if (ActionHeld(GameAction::Right)) v += 1;
    if (v != 0) return v;
    return Gamepad::LeftStickX();
}

// Returns a message only when another action lost the key. An empty string means either a plain
// change or a refused key.
std::string KeyboardConfigSystem::RebindKey(GameAction action, KeyCode key) {
    if (key == KeyCode::None || key == KeyCode::Escape) return {};
    SerializableBindings& all = Current();
    InputBinding& target = all.Of(action);
    // Only the first key is offered in exchange; any further keys of this action are dropped when
    // its list is replaced below.
    const KeyCode old = target.Keys.empty() ? KeyCode::None : target.Keys.front();
    std::string message;
    if (const auto other = all.ActionOfKey(key); other && *other != action) {
        // The replaced key takes the taken one's place, so the other action keeps as many keys.
        std::vector<KeyCode>& theirs = all.Of(*other).Keys;
        const auto at = std::find(theirs.begin(), theirs.end(), key);
        // Say Left has A, and Right has D and RightArrow. Binding Left to D leaves Left with D
        // alone and Right with A and RightArrow. If there is no old key to give, or the other
        // action already has it, the taken key is erased instead, which avoids a duplicate.
        if (old != KeyCode::None && std::find(theirs.begin(), theirs.end(), old) == theirs.end())
            *at = old;
        else
            theirs.erase(at);
        message = Describe(action) + ": " + KeyText(key) + ", taken from " + Describe(*other) +
                  ", which now uses " + (old == KeyCode::None ? std::string("no key") : KeyText(old));
    }
    // Must come after the exchange: the lookup of the key's owner and the old key both depend on
    // the list as it was.
    target.Keys = {key};
    Store();
    return message;
}

std::string KeyboardConfigSystem::RebindButton(GameAction action, PadButton button) {
    if (button == PadButton::None || button == PadButton::Count) return {};
    SerializableBindings& all = Current();
    InputBinding& target = all.Of(action);
    const PadButton old = target.Button;
    std::string message;
    if (const auto other = all.ActionOfButton(button); other && *other != action) {
        // An action has a single button, so this is a straight swap. If this action had none, the
        // other one ends up with none.
        all.Of(*other).Button = old;
        message = Describe(action) + ": pad " + Gamepad::ButtonName(button) + ", taken from " +
                  Describe(*other) + ", which now uses " +
                  (old == PadButton::None ? std::string("no button")
                                          : std::string("pad ") + Gamepad::ButtonName(old));
    }
    target.Button = button;
    Store();
    return message;
}

void KeyboardConfigSystem::ResetToDefaults() {
    // Covers keys and pad buttons; the rumble setting is left as it is.
    Current() = SerializableBindings::Defaults();
    Store();
}

std::string KeyboardConfigSystem::KeyText(KeyCode key) {
    switch (key) {
    case KeyCode::None:
        return "-";
    case KeyCode::LeftArrow:
        return "Left";
    case KeyCode::RightArrow:
        return "Right";
    case KeyCode::UpArrow:
        return "Up";
    case KeyCode::DownArrow:
        return "Down";
    case KeyCode::KeypadEnter:
        return "Keypad Enter";
    case KeyCode::Return:
        return "Enter";
    case KeyCode::LeftShift:
        return "Left Shift";
    case KeyCode::RightShift:
        return "Right Shift";
    case KeyCode::LeftControl:
        return "Left Ctrl";
    case KeyCode::RightControl:
        return "Right Ctrl";
    default:
        break;
    }
    std::string name = Input::KeyName(key);
    // With position 0, rfind tests only the start of the name: "Alpha7" becomes "7".
    if (name.rfind("Alpha", 0) == 0) return name.substr(5);
    return name;
}

std::string KeyboardConfigSystem::KeyLabel(GameAction action) {
    const std::vector<KeyCode>& keys = Current().Of(action).Keys;
    std::string out;
    // Two keys are joined as "A / Left"; an action without keys gets a dash.
    for (KeyCode k : keys)
        out += (out.empty() ? "" : " / ") + KeyText(k);
    return out.empty() ? "-" : out;
}

std::string KeyboardConfigSystem::ButtonLabel(GameAction action) {
    switch (const PadButton b = Current().Of(action).Button) {
    case PadButton::None:
        return "-";
    case PadButton::DPadUp:
        return "D-pad up";
    case PadButton::DPadDown:
        return "D-pad down";
    case PadButton::DPadLeft:
        return "D-pad left";
    case PadButton::DPadRight:
        return "D-pad right";
    default:
        return Gamepad::ButtonName(b);
    }
}

void KeyboardConfigSystem::SetRumble(bool enabled) {
    // Takes effect at once and is then saved, so the next Load restores the same choice.
    Gamepad::SetRumbleEnabled(enabled);
    SaveSystem::Instance().SaveData<bool>(RUMBLE_KEY, enabled);
}

bool KeyboardConfigSystem::Rumble() {
    return Gamepad::rumbleEnabled();
}

void KeyboardConfigSystem::ResetForTests() {
    // Changes memory only. Saved bindings and rumble stay in the save, and a later Load brings
    // them back.
    Current() = SerializableBindings::Defaults();
    Gamepad::SetRumbleEnabled(true);
}
