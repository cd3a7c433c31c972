#pragma once
#include "foundation/SerializableBindings.h"
#include "platform/Component.h"
#include "platform/Ref.h"

#include <optional>
#include <string>

class KeyboardNavigation;
class TextLabel;

// The settings screen's controls panel: a row per action with its key and its pad button. Pressing
// one waits for the new key (or pad button) and binds it, Escape cancels; a binding taken from
// another action is handed the replaced one, and the message under the rows says so. Also the
// reset to the default bindings and the pad's rumble switch.
class ControlsPanelController : public Component {
  public:
    enum class Device { Keyboard, Gamepad };

    void OnStart() override;
    void OnFrame() override;
    void OnDestroyed() override;

    // Starts waiting for the action's new key or pad button (what a click on its button does).
    void BeginCapture(GameAction action, Device device);
    bool capturing() const { return capture.has_value(); }
    std::string message() const;

  private:
    struct Capture {
        GameAction action;
        Device device;
    };
    void EndCapture(const std::string& text);
    void Refresh();
    void SetMessage(const std::string& text);
    void SetNavigation(bool enabled);
    TextLabel* LabelOf(const std::string& buttonName) const;

    std::optional<Capture> capture;
    Ref<KeyboardNavigation> navigation;
    Ref<TextLabel> messageLabel;
};
