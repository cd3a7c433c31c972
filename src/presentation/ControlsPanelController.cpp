/*
 * Lets the player rebind each action's key and pad button. OnStart finds the child buttons by name
 * and wires them; a click stores a pending capture, and OnFrame then polls the chosen device until
 * something is pressed. The press goes to KeyboardConfigSystem, which holds the bindings, and
 * EndCapture closes the wait. The panel itself keeps just the pending capture and rewrites its
 * labels from the config after a change. Keyboard navigation is switched off while a capture is
 * pending, so each way out of a capture has to switch it on again.
 */
#include "presentation/ControlsPanelController.h"

#include "foundation/KeyboardConfigSystem.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Gamepad.h"
#include "platform/Input.h"
#include "platform/KeyboardNavigation.h"
#include "platform/TextLabel.h"
#include "platform/Transform.h"

namespace {
const auto reg = ComponentType<ControlsPanelController>("ControlsPanelController");

constexpr const char* HINT = "Choose an action, then press its new key or pad button";

std::string Lowercase(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::string ActionText(GameAction action) {
    switch (action) {
    case GameAction::Left:
        return "Run left";
    case GameAction::Right:
        return "Run right";
    case GameAction::SuperWeapon:
        return "Super weapon";
    case GameAction::Weapon1:
        return "Weapon 1";
    case GameAction::Weapon2:
        return "Weapon 2";
    default:
        return SerializableBindings::ActionName(action);
    }
}

// Builds the child object's name from ActionName, not from the text shown to the player, so
// rewording ActionText does not break the lookup.
std::string ButtonName(const char* prefix, GameAction action) {
    return std::string(prefix) + SerializableBindings::ActionName(action);
}
} // namespace

void ControlsPanelController::OnStart() {
    KeyboardConfigSystem::Load();
    // Climbs from the panel itself through its parents and stops at the nearest
    // KeyboardNavigation. If there is none, SetNavigation does nothing.
    for (Transform* t = &transform(); t && !navigation; t = t->parent())
        navigation = t->gameObject().GetComponent<KeyboardNavigation>();
    // Found before the buttons are wired, because wire reports a missing button through this
    // label.
    if (Transform* m = transform().Find("ControlsMessage"))
        messageLabel = m->gameObject().GetComponent<TextLabel>();
    const Ref<ControlsPanelController> self(this);
    // A missing button does not stop the wiring of the others. Each report replaces the one
    // before, so the label ends up naming the last button that was missing.
    auto wire = [&](const std::string& name, std::function<void()> onClick) {
        Transform* t = transform().Find(name);
        Button* b = t ? t->gameObject().GetComponent<Button>() : nullptr;
        if (b)
            b->AddListener(std::move(onClick));
        else
            SetMessage("The controls panel lacks its button " + name);
    };
    // Relies on the actions being numbered from 0 without gaps up to Count.
    for (int i = 0; i < static_cast<int>(GameAction::Count); ++i) {
        const auto action = static_cast<GameAction>(i);
        wire(ButtonName("Key", action), [self, action] {
            if (self) self->BeginCapture(action, Device::Keyboard);
        });
        wire(ButtonName("Pad", action), [self, action] {
            if (self) self->BeginCapture(action, Device::Gamepad);
        });
    }
    wire("ResetBindingsButton", [self] {
        if (!self) return;
        // Reset can be clicked while a capture is pending. The capture is dropped before Refresh,
        // so no row keeps asking for a key.
        self->capture.reset();
        self->SetNavigation(true);
        KeyboardConfigSystem::ResetToDefaults();
        self->Refresh();
        self->SetMessage("Every action is back on its default key and pad button");
    });
    wire("RumbleButton", [self] {
        if (!self) return;
        KeyboardConfigSystem::SetRumble(!KeyboardConfigSystem::Rumble());
        self->Refresh();
    });
    Refresh();
}

void ControlsPanelController::OnDestroyed() {
    // The navigation may belong to a parent that outlives the panel, so it must not be left
    // switched off.
    if (capture) SetNavigation(true);
}

void ControlsPanelController::BeginCapture(GameAction action, Device device) {
    // Replaces a capture that is still pending, so clicking another row simply moves the wait
    // there.
    capture = Capture{action, device};
    // The menu's own keys (arrows, Enter, Tab, the d-pad, A) must reach the capture, not move the focus.
    SetNavigation(false);
    Refresh();
    // For the left action on the keyboard this reads "Press the new key for run left (Escape
    // cancels)".
    SetMessage(std::string("Press the new ") + (device == Device::Keyboard ? "key" : "pad button") + " for " +
               Lowercase(ActionText(action)) + " (Escape cancels)");
}

void ControlsPanelController::OnFrame() {
    if (!capture) return;
    // Tested before either device is read, so Escape cancels a pad capture too and cannot itself
    // be bound as a key.
    if (Input::GetKeyDown(KeyCode::Escape)) {
        Input::UseKey(KeyCode::Escape);
        EndCapture("Nothing changed");
        return;
    }
    const Capture c = *capture;
    if (c.device == Device::Keyboard) {
        const KeyCode key = Input::FirstKeyDown();
        if (key == KeyCode::None) return;
        // The press is used up before EndCapture switches the navigation back on, so that the key
        // just bound does not also move the focus.
        Input::UseKey(key);
        // An empty result means the panel writes its own line, the action's text and the new key;
        // otherwise the returned text is shown as it is.
        const std::string conflict = KeyboardConfigSystem::RebindKey(c.action, key);
        EndCapture(conflict.empty() ? ActionText(c.action) + ": " + KeyboardConfigSystem::KeyText(key)
                                    : conflict);
        return;
    }
    const PadButton button = Gamepad::FirstButtonDown();
    if (button == PadButton::None) return;
    Gamepad::UseButton(button);
    const std::string conflict = KeyboardConfigSystem::RebindButton(c.action, button);
    EndCapture(conflict.empty() ? ActionText(c.action) + ": pad " + Gamepad::ButtonName(button) : conflict);
}

void ControlsPanelController::EndCapture(const std::string& text) {
    // Cleared before Refresh, which would otherwise still show the waiting text on the row.
    capture.reset();
    SetNavigation(true);
    Refresh();
    SetMessage(text);
}

void ControlsPanelController::SetNavigation(bool enabled) {
    if (navigation) navigation->SetEnabled(enabled);
}

// Gives null when the button, its "Label" child or the text component is missing; Refresh then
// skips that label.
TextLabel* ControlsPanelController::LabelOf(const std::string& buttonName) const {
    Transform* b = transform().Find(buttonName);
    Transform* t = b ? b->Find("Label") : nullptr;
    return t ? t->gameObject().GetComponent<TextLabel>() : nullptr;
}

void ControlsPanelController::Refresh() {
    // Rewrites each row, not just the rebound one, because a rebind can also change the binding of
    // another action.
    for (int i = 0; i < static_cast<int>(GameAction::Count); ++i) {
        const auto action = static_cast<GameAction>(i);
        const bool waitingKey = capture && capture->action == action && capture->device == Device::Keyboard;
        const bool waitingPad = capture && capture->action == action && capture->device == Device::Gamepad;
        if (TextLabel* l = LabelOf(ButtonName("Key", action)))
            l->text = waitingKey ? "press a key..." : KeyboardConfigSystem::KeyLabel(action);
        if (TextLabel* l = LabelOf(ButtonName("Pad", action)))
            l->text = waitingPad ? "press..." : KeyboardConfigSystem::ButtonLabel(action);
    }
    if (TextLabel* l = LabelOf("RumbleButton"))
        l->text = std::string("Rumble: ") + (KeyboardConfigSystem::Rumble() ? "on" : "off");
}

void ControlsPanelController::SetMessage(const std::string& text) {
    // Empty text brings the standing hint back.
    if (messageLabel) messageLabel->text = text.empty() ? HINT : text;
}

std::string ControlsPanelController::message() const {
    return messageLabel ? messageLabel->text : std::string{};
}
