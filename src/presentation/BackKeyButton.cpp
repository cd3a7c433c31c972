/*
 * Turns a press of Escape or of the gamepad's B into a click on the button object named by
 * buttonName, unless a focused text field or an open dialog has the first claim to it.
 */
#include "presentation/BackKeyButton.h"

#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Gamepad.h"
#include "platform/Input.h"
#include "platform/InputField.h"
#include "platform/Scene.h"
#include "presentation/ModalDialogManager.h"

#include <algorithm>

namespace {
const auto reg =
    ComponentType<BackKeyButton>("BackKeyButton").Field("buttonName", &BackKeyButton::buttonName);

bool TypingIn(const Scene& scene) {
    return std::any_of(scene.objects().begin(), scene.objects().end(), [](const auto& o) {
        // The template keyword is required because the generic lambda makes o a dependent type.
        const auto* field = o->template GetComponent<InputField>();
        return field && field->IsFocused();
    });
}
} // namespace

void BackKeyButton::OnFrame() {
    if (!Input::GetKeyDown(KeyCode::Escape) && !Gamepad::GetButtonDown(PadButton::B)) return;
    Scene* scene = gameObject().scene();
    if (!scene || TypingIn(*scene)) return;
    // An open dialog takes the key: it is cancelled, and the screen stays.
    if (ModalDialogManager::HoldsTheBackKey()) return;
    // The lookup happens at the press, so a missing object, or one without a Button, simply makes
    // the press do nothing.
    GameObject* back = scene->Find(buttonName);
    if (auto* button = back ? back->GetComponent<Button>() : nullptr) button->Click();
}
