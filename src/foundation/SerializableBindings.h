#pragma once
#include "platform/Gamepad.h"
#include "platform/Input.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

// What the player can do with a key or a pad button; each is bound separately for the two devices.
enum class GameAction { Left, Right, Jump, Shoot, SuperWeapon, Weapon1, Weapon2, Pause, Count };

// One action's binding: the keys that do it (the first is the one the settings show) and its pad
// button. Direction is the run direction the action pushes, zero for the others.
struct InputBinding {
    GameAction Action = GameAction::Left;
    std::vector<KeyCode> Keys;
    PadButton Button = PadButton::None;
    std::array<float, 3> Direction{0, 0, 0};
};

// The bindings of every action, in GameAction order, with their stored text form.
struct SerializableBindings {
    std::vector<InputBinding> Bindings;

    // The keys the game has always had, and the pad's common layout.
    static SerializableBindings Defaults();
    static const char* ActionName(GameAction action);

    InputBinding& Of(GameAction action) { return Bindings[static_cast<size_t>(action)]; }
    const InputBinding& Of(GameAction action) const { return Bindings[static_cast<size_t>(action)]; }
    // The action `key` or `button` is bound to, if any.
    std::optional<GameAction> ActionOfKey(KeyCode key) const;
    std::optional<GameAction> ActionOfButton(PadButton button) const;

    std::string ToJson() const;
    // Reads a stored text over the defaults: an action missing from it keeps its default, a
    // damaged text or an unknown name gives an error and leaves those defaults.
    static SerializableBindings FromJson(const std::string& text, std::string& error);
};
