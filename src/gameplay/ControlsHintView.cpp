/*
 * Writes the controls line into a child label and rewrites it when the player changes between
 * keyboard and gamepad. OnStart loads the bindings and calls Show, which picks one of two texts;
 * OnFrame calls it again only when the last used device differs from the one shown or nothing has
 * been shown yet.
 */
#include "gameplay/ControlsHintView.h"

#include "foundation/KeyboardConfigSystem.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Gamepad.h"
#include "platform/TextLabel.h"
#include "platform/Transform.h"

namespace {
const auto reg =
    ComponentType<ControlsHintView>("ControlsHintView").Field("labelName", &ControlsHintView::labelName);

std::string Keys(GameAction a) {
    return KeyboardConfigSystem::KeyLabel(a);
}
std::string Pad(GameAction a) {
    return KeyboardConfigSystem::ButtonLabel(a);
}
} // namespace

std::string ControlsHintView::KeyboardHint() {
    using A = GameAction;
    // Only the names that come through Keys follow the bindings; Esc, Enter, Space and the left
    // mouse button are fixed text and must be edited here if those controls change.
    return "Keyboard: " + Keys(A::Left) + " and " + Keys(A::Right) + " run, " + Keys(A::Jump) + " jump, " +
           Keys(A::Shoot) + " or the left mouse button fires the chosen weapon (" + Keys(A::Weapon1) +
           " main gun, " + Keys(A::Weapon2) + " super weapon), " + Keys(A::SuperWeapon) +
           " fires the super weapon, Esc or " + Keys(A::Pause) + " pauses. Enter or Space: START";
}

std::string ControlsHintView::GamepadHint() {
    using A = GameAction;
    return "Gamepad: the left stick or " + Pad(A::Left) + " and " + Pad(A::Right) + " run, " + Pad(A::Jump) +
           " jumps, " + Pad(A::Shoot) + " fires the chosen weapon (" + Pad(A::Weapon1) + " main gun, " +
           Pad(A::Weapon2) + " super weapon), " + Pad(A::SuperWeapon) + " fires the super weapon, " +
           Pad(A::Pause) + " pauses. A: START";
}

void ControlsHintView::OnStart() {
    KeyboardConfigSystem::Load();
    Show();
}

void ControlsHintView::OnFrame() {
    if (shown && shownPad == Gamepad::lastUsed()) return;
    Show();
}

void ControlsHintView::Show() {
    Transform* t = transform().Find(labelName);
    TextLabel* label = t ? t->gameObject().GetComponent<TextLabel>() : nullptr;
    // Leaving before shown is set makes OnFrame try again each frame until the label exists.
    if (!label) return;
    shownPad = Gamepad::lastUsed();
    shown = true;
    label->text = shownPad ? GamepadHint() : KeyboardHint();
}
