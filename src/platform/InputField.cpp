#include "platform/InputField.h"

#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/TextLabel.h"

namespace {
const auto reg = ComponentType<InputField>("InputField")
                     .Field("text", &InputField::text)
                     .Field("placeholder", &InputField::placeholder)
                     .Field("isPassword", &InputField::isPassword)
                     .Field("characterLimit", &InputField::characterLimit);
}

void InputField::SetText(const std::string& value) {
    std::string next = value;
    if (characterLimit > 0 && static_cast<int>(next.size()) > characterLimit)
        next.resize(static_cast<size_t>(characterLimit));
    if (next == text) return;
    text = next;
    if (TextLabel* label = gameObject().GetComponentInChildren<TextLabel>(true)) label->text = DisplayText();
    const auto listeners = onValueChanged;
    for (const auto& l : listeners)
        l(text);
}

std::string InputField::DisplayText() const {
    if (text.empty()) return placeholder;
    return isPassword ? std::string(text.size(), '*') : text;
}
