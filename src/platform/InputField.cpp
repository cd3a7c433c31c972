/*
 * Edits a line of text from the frame's typed input and mirrors it into a child label. While the
 * field has focus, OnFrame builds the next text and passes it to SetText, which applies the limit,
 * redraws the label and tells the listeners. Focus follows the selection in UIEventSystem, so a
 * field that is no longer selected ends its own editing on its next frame. A count shared by all
 * fields decides when text input goes off.
 */
#include "platform/InputField.h"

#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/TextLabel.h"
#include "platform/Time.h"
#include "platform/UIEventSystem.h"

#include <cmath>

namespace {
const auto reg = ComponentType<InputField>("InputField")
                     .Field("text", &InputField::text)
                     .Field("placeholder", &InputField::placeholder)
                     .Field("isPassword", &InputField::isPassword)
                     .Field("characterLimit", &InputField::characterLimit)
                     .Field("interactable", &InputField::interactable);

// UTF-8 aware: the length of the last character, so a backspace never splits one.
size_t LastCharacterBytes(const std::string& s) {
    // Steps back over continuation bytes (10xxxxxx) to the lead byte: for "é", stored as C3 A9, n
    // ends at 2. The final min gives 0 for an empty string.
    size_t n = 1;
    while (n < s.size() && (static_cast<unsigned char>(s[s.size() - n]) & 0xC0) == 0x80)
        ++n;
    return std::min(n, s.size());
}

size_t CharacterCount(const std::string& s) {
    size_t n = 0;
    for (unsigned char c : s)
        n += (c & 0xC0) != 0x80;
    return n;
}

// Cuts just before the lead byte of the first character past the limit. "aéb" limited to 2 has
// lead bytes at 0, 1 and 3, so the cut falls at byte 3 and leaves "aé".
std::string Truncated(const std::string& s, size_t characters) {
    size_t count = 0;
    for (size_t i = 0; i < s.size(); ++i)
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80 && count++ == characters) return s.substr(0, i);
    return s;
}
} // namespace

void InputField::SetText(const std::string& value) {
    std::string next = value;
    if (characterLimit > 0 && CharacterCount(next) > static_cast<size_t>(characterLimit))
        next = Truncated(next, static_cast<size_t>(characterLimit));
    // Unchanged text, such as typing into a full field, notifies nobody.
    if (next == text) return;
    text = next;
    RefreshLabel();
    // Iterates over a copy, so a listener may add or remove handlers while it runs.
    const auto listeners = onValueChanged;
    for (const auto& l : listeners)
        l(text);
}

void InputField::SetContentType(ContentType value) {
    type = value;
    isPassword = value == ContentType::Password;
    RefreshLabel();
}

std::string InputField::DisplayText() const {
    if (text.empty() && !focused) return placeholder;
    return isPassword ? std::string(CharacterCount(text), '*') : text;
}

void InputField::RefreshLabel() {
    TextLabel* label = gameObject().GetComponentInChildren<TextLabel>(true);
    if (!label) return;
    std::string shown = DisplayText();
    // The caret: on for half a second, off for half a second, from the moment of focus.
    if (focused && std::fmod(Time::unscaledTime() - focusedAt, 1.0) < 0.5) shown += "|";
    label->text = shown;
}

void InputField::ActivateInputField() {
    if (!interactable || focused) return;
    focused = true;
    focusedAt = Time::unscaledTime();
    // OnFrame ends editing when this object is not the selected one, so taking focus has to select
    // it too.
    UIEventSystem::SetSelected(&gameObject());
    ++focusedFields;
    Input::SetTextInputActive(true);
    RefreshLabel();
}

void InputField::DeactivateInputField() {
    if (!focused) return;
    // Cleared before the listeners run, so a nested call from one of them returns at the check
    // above.
    focused = false;
    if (UIEventSystem::selected() == &gameObject()) UIEventSystem::SetSelected(nullptr);
    // Another field may have taken focus already this frame; text input stays on for it.
    if (--focusedFields <= 0) {
        focusedFields = 0;
        Input::SetTextInputActive(false);
    }
    RefreshLabel();
    const auto listeners = onEndEdit;
    for (const auto& l : listeners)
        l(text);
}

void InputField::OnFrame() {
    if (!focused) return;
    if (UIEventSystem::selected() != &gameObject()) {
        DeactivateInputField();
        return;
    }
    std::string next = text;
    // Backspaces are applied before the typed text: "abc" with one backspace and "d" in the same
    // frame becomes "abd".
    for (int i = 0; i < Input::backspaceCount() && !next.empty(); ++i)
        next.resize(next.size() - LastCharacterBytes(next));
    next += Input::inputString();
    SetText(next);
    if (Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::KeypadEnter)) {
        DeactivateInputField();
        return;
    }
    // Needed even when the text did not change, because the caret blinks with time.
    RefreshLabel();
}
