#pragma once
#include "platform/Component.h"

#include <string>

// Escape (a phone's back key arrives as Escape) presses the screen's way-back button, so that a
// keyboard player leaves a results or bonus screen as a pointer player would. While text is being
// typed, Escape belongs to the field.
class BackKeyButton : public Component {
  public:
    std::string buttonName = "MenuButton";

    void OnFrame() override;
};
