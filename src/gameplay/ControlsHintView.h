#pragma once
#include "platform/Component.h"

#include <string>

// The level's how-to-play line, written from the player's bindings: the keys, or the pad's buttons
// while a gamepad is the last device used.
class ControlsHintView : public Component {
  public:
    std::string labelName = "InstructionKeyboard";

    void OnStart() override;
    void OnFrame() override;

    static std::string KeyboardHint();
    static std::string GamepadHint();

  private:
    void Show();
    bool shownPad = false;
    bool shown = false;
};
