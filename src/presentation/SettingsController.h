#pragma once
#include "platform/Component.h"
#include "platform/Ref.h"

class Slider;
class Toggle;

// The settings screen: the master, music and effects volume sliders and the mute box, read from and
// saved to the save store and applied through the audio system.
class SettingsController : public Component {
  public:
    static inline Ref<SettingsController> Instance;

    Ref<Slider> musicSlider;
    Ref<Slider> sfxSlider;
    Ref<Slider> masterSlider;
    Ref<Toggle> muteToggle;
    static constexpr const char* MUTE_TOGGLE_NAME = "MuteToggle";

    void OnCreated() override;
    void OnStart() override;
    void OnDestroyed() override;

    void SetVolumeSlidersFromSettings();
    void ToggleMusicVolume();
    void ToggleSFXVolume();
    void OnMusicVolumeChanged(float value);
    void OnSFXVolumeChanged(float value);
    void OnMasterVolumeChanged(float value);
    void OnMuteChanged(bool muted);

  private:
    void DetachListeners();
};
