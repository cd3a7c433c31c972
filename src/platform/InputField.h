#pragma once
#include "platform/Component.h"

#include <functional>
#include <string>
#include <vector>

// A one-line text entry. It shows its text through the TextLabel on its object or a child.
class InputField : public Component {
  public:
    std::string text;
    std::string placeholder;
    bool isPassword = false;
    int characterLimit = 0; // 0: no limit

    void SetText(const std::string& value);
    // What the label shows: the text, masked for passwords, or the placeholder when empty.
    std::string DisplayText() const;
    std::vector<std::function<void(const std::string&)>> onValueChanged;
};
