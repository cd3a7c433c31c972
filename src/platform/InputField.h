#pragma once
#include "platform/Component.h"
#include "platform/PointerHandler.h"

#include <functional>
#include <string>
#include <vector>

// A one-line text entry. It shows its text through the TextLabel on its object or a child. A click
// or tap gives it focus: text input turns on (raising the on-screen keyboard on touch devices),
// typed text and backspaces edit it, a caret blinks at the end; Return, or a press elsewhere, ends it.
class InputField : public Component, public IPointerHandler {
  public:
    // What the field holds: a password is masked, an e-mail address is shown as typed.
    enum class ContentType { Standard, EmailAddress, Password };

    std::string text;
    std::string placeholder;
    bool isPassword = false;
    int characterLimit = 0; // 0: no limit
    bool interactable = true;

    void SetText(const std::string& value);
    void SetContentType(ContentType type);
    ContentType contentType() const { return type; }
    // What the label shows: the text, masked for passwords, or the placeholder when empty.
    std::string DisplayText() const;
    std::vector<std::function<void(const std::string&)>> onValueChanged;
    std::vector<std::function<void(const std::string&)>> onEndEdit;

    bool IsFocused() const { return focused; }
    void ActivateInputField();
    void DeactivateInputField();

    void OnPointerDown(const PointerEventData&) override { ActivateInputField(); }
    void OnFrame() override;
    void OnDisabled() override { DeactivateInputField(); }

  private:
    void RefreshLabel();
    static inline int focusedFields = 0;
    bool focused = false;
    double focusedAt = 0;
    ContentType type = ContentType::Standard;
};
