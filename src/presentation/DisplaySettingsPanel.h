#pragma once
#include "platform/Component.h"
#include "platform/Ref.h"

class Toggle;

// The settings screen's display boxes: fullscreen and the frame-time readout. They follow the display
// also when its keys (F11, Alt+Enter, F3) change it while the screen shows.
class DisplaySettingsPanel : public Component {
  public:
    static constexpr const char* FULLSCREEN_TOGGLE_NAME = "FullscreenToggle";
    static constexpr const char* FRAME_TIMES_TOGGLE_NAME = "FrameTimesToggle";

    Ref<Toggle> fullscreenToggle;
    Ref<Toggle> frameTimesToggle;

    void OnStart() override;
    void OnFrame() override;
};
