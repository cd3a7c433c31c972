#include "presentation/SettingsController.h"

#include "foundation/DebugSystem.h"
#include "persistence/SaveSystem.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/SceneManager.h"
#include "platform/Slider.h"
#include "presentation/AudioSystem.h"

#include <functional>

namespace {
const auto reg = ComponentType<SettingsController>("SettingsController");

constexpr float DEFAULT_VOLUME = 1.0f;

// The listener this controller attaches; it carries its owner so detaching removes only its own.
struct VolumeListener {
    SettingsController* owner;
    void (SettingsController::*changed)(float);
    void operator()(float value) const { (owner->*changed)(value); }
};

Slider* SliderOn(const char* objectName) {
    GameObject* o = SceneManager::Instance().Find(objectName);
    return o ? o->GetComponent<Slider>() : nullptr;
}

AudioSystem* Audio() {
    AudioSystem* audio = AudioSystem::Instance.get();
    if (!audio) DebugSystem::Instance().Warning("AudioSystem not found; the volume is saved only");
    return audio;
}
} // namespace

void SettingsController::OnCreated() {
    if (Instance && Instance.get() != this) {
        SceneManager::Instance().Destroy(gameObject());
        return;
    }
    Instance = this;
    musicSlider = SliderOn(SaveSystem::MUSIC_VOLUME_KEY);
    sfxSlider = SliderOn(SaveSystem::SFX_VOLUME_KEY);
}

void SettingsController::OnStart() {
    SetVolumeSlidersFromSettings();
}

void SettingsController::SetVolumeSlidersFromSettings() {
    if (!musicSlider) {
        DebugSystem::Instance().Error("musicSlider not found");
        return;
    }
    if (!sfxSlider) {
        DebugSystem::Instance().Error("sfxSlider not found");
        return;
    }
    // Called again after a reset: the listeners are attached once, not once per call.
    DetachListeners();
    auto& save = SaveSystem::Instance();
    musicSlider->SetValueWithoutNotify(save.LoadData(SaveSystem::MUSIC_VOLUME_KEY, DEFAULT_VOLUME));
    sfxSlider->SetValueWithoutNotify(save.LoadData(SaveSystem::SFX_VOLUME_KEY, DEFAULT_VOLUME));
    musicSlider->onValueChanged.push_back(VolumeListener{this, &SettingsController::OnMusicVolumeChanged});
    sfxSlider->onValueChanged.push_back(VolumeListener{this, &SettingsController::OnSFXVolumeChanged});
}

void SettingsController::ToggleMusicVolume() {
    if (AudioSystem* audio = Audio()) audio->ToggleMusicVolume();
}

void SettingsController::ToggleSFXVolume() {
    if (AudioSystem* audio = Audio()) audio->ToggleSFXVolume();
}

void SettingsController::OnMusicVolumeChanged(float value) {
    if (AudioSystem* audio = Audio(); audio && musicSlider) audio->ChangeMusicVolume(musicSlider->value());
    SaveSystem::Instance().SaveData(SaveSystem::MUSIC_VOLUME_KEY, value);
}

void SettingsController::OnSFXVolumeChanged(float value) {
    if (AudioSystem* audio = Audio(); audio && sfxSlider) audio->ChangeSFXVolume(sfxSlider->value());
    SaveSystem::Instance().SaveData(SaveSystem::SFX_VOLUME_KEY, value);
}

void SettingsController::DetachListeners() {
    for (Slider* slider : {musicSlider.get(), sfxSlider.get()}) {
        if (!slider) continue;
        std::erase_if(slider->onValueChanged, [this](const std::function<void(float)>& listener) {
            const auto* own = listener.target<VolumeListener>();
            return own && own->owner == this;
        });
    }
}

void SettingsController::OnDestroyed() {
    DetachListeners();
    if (Instance.get() == this) Instance.reset();
}
