/*
 * Links two toggles and Display in both directions. A player's change reaches Display through
 * onValueChanged, and OnFrame copies Display's state back without notifying, so the copy does not
 * set off another change.
 */
#include "presentation/DisplaySettingsPanel.h"

#include "foundation/DebugSystem.h"
#include "platform/ComponentRegistry.h"
#include "platform/Display.h"
#include "platform/GameObject.h"
#include "platform/SceneManager.h"
#include "platform/Toggle.h"
#include "presentation/FieldHitArea.h"

namespace {
const auto reg = ComponentType<DisplaySettingsPanel>("DisplaySettingsPanel");

Toggle* ToggleNamed(const char* name) {
    GameObject* o = SceneManager::Instance().Find(name);
    Toggle* toggle = o ? o->GetComponent<Toggle>() : nullptr;
    // A missing toggle is logged and returned as null; the other one still works.
    if (!toggle) DebugSystem::Instance().Error(std::string("The settings screen has no toggle ") + name);
    return toggle;
}
} // namespace

void DisplaySettingsPanel::OnStart() {
    fullscreenToggle = ToggleNamed(FULLSCREEN_TOGGLE_NAME);
    frameTimesToggle = ToggleNamed(FRAME_TIMES_TOGGLE_NAME);
    // Clicks and the keyboard's focus reach each box through the transparent button over it.
    FieldHitArea::Wire(fullscreenToggle.get());
    FieldHitArea::Wire(frameTimesToggle.get());
    if (fullscreenToggle)
        fullscreenToggle->onValueChanged.push_back([](bool on) { Display::SetFullscreen(on); });
    if (frameTimesToggle)
        frameTimesToggle->onValueChanged.push_back([](bool on) { Display::SetFrameTimesShown(on); });
    // Shows the current state at once instead of waiting for the first frame.
    OnFrame();
}

void DisplaySettingsPanel::OnFrame() {
    if (fullscreenToggle) fullscreenToggle->SetIsOnWithoutNotify(Display::IsFullscreen());
    if (frameTimesToggle) frameTimesToggle->SetIsOnWithoutNotify(Display::IsFrameTimesShown());
}
