#pragma once
#include "platform/Component.h"
#include "platform/Ref.h"

class Slider;

// The settings screen: the music and effects volume sliders, read from and saved to the save store
// and applied through the audio system.
class SettingsController : public Component {
  public:
    static inline Ref<SettingsController> Instance;

    Ref<Slider> musicSlider;
    Ref<Slider> sfxSlider;

    void OnCreated() override;
    void OnStart() override;
    void OnDestroyed() override;

    void SetVolumeSlidersFromSettings();
    void ToggleMusicVolume();
    void ToggleSFXVolume();
    void OnMusicVolumeChanged(float value);
    void OnSFXVolumeChanged(float value);

  private:
    void DetachListeners();
};
