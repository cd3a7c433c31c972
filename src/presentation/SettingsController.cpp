/*
 * Connects the volume sliders and the mute box to the audio system and the save store. OnCreated
 * finds the controls by object name, and OnStart fills them from the saved values and attaches
 * listeners that pass later changes to the On...Changed methods. Those apply the change to the
 * audio system if there is one, and the value is still saved when there is none. The listeners
 * hold a plain pointer to this controller, so OnDestroyed has to detach them.
 */
#include "presentation/SettingsController.h"

#include "foundation/DebugSystem.h"
#include "persistence/SaveSystem.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/SceneManager.h"
#include "platform/Slider.h"
#include "platform/Toggle.h"
#include "presentation/AudioSystem.h"
#include "presentation/FieldHitArea.h"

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

// A named type rather than a lambda, because DetachListeners has to recognise it inside a
// std::function.
struct MuteListener {
    SettingsController* owner;
    void operator()(bool muted) const { owner->OnMuteChanged(muted); }
};

// Gives nullptr both when the object is missing and when it has no Slider, so callers need one
// test.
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
    // A duplicate returns before it looks up any control, so it leaves the first controller's
    // Instance in place.
    if (Instance && Instance.get() != this) {
        SceneManager::Instance().Destroy(gameObject());
        return;
    }
    Instance = this;
    // The save keys double as the sliders' object names: changing a key without renaming the
    // object in the scene leaves the slider unfound.
    musicSlider = SliderOn(SaveSystem::MUSIC_VOLUME_KEY);
    sfxSlider = SliderOn(SaveSystem::SFX_VOLUME_KEY);
    masterSlider = SliderOn(AudioSystem::MASTER_VOLUME_KEY);
    if (GameObject* o = SceneManager::Instance().Find(MUTE_TOGGLE_NAME))
        muteToggle = o->GetComponent<Toggle>();
    // Clicks and the keyboard's focus reach the box through the transparent button over it.
    FieldHitArea::Wire(muteToggle.get());
}

void SettingsController::OnStart() {
    SetVolumeSlidersFromSettings();
}

void SettingsController::SetVolumeSlidersFromSettings() {
    // The music and effects sliders are both required. If one is missing, the method returns
    // before it detaches or attaches anything.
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
    // Values are set without notifying and before the listeners go on, so filling the controls
    // does not count as a change by the player. A key with no saved value is given full volume as
    // its default.
    musicSlider->SetValueWithoutNotify(save.LoadData(SaveSystem::MUSIC_VOLUME_KEY, DEFAULT_VOLUME));
    sfxSlider->SetValueWithoutNotify(save.LoadData(SaveSystem::SFX_VOLUME_KEY, DEFAULT_VOLUME));
    musicSlider->onValueChanged.push_back(VolumeListener{this, &SettingsController::OnMusicVolumeChanged});
    sfxSlider->onValueChanged.push_back(VolumeListener{this, &SettingsController::OnSFXVolumeChanged});
    // The master slider and the mute box came later: a screen without them still works.
    if (masterSlider) {
        masterSlider->SetValueWithoutNotify(save.LoadData(AudioSystem::MASTER_VOLUME_KEY, DEFAULT_VOLUME));
        masterSlider->onValueChanged.push_back(
            VolumeListener{this, &SettingsController::OnMasterVolumeChanged});
    }
    if (muteToggle) {
        muteToggle->SetIsOnWithoutNotify(save.LoadData(AudioSystem::MUTED_KEY, false));
        muteToggle->onValueChanged.push_back(MuteListener{this});
    }
}

void SettingsController::ToggleMusicVolume() {
    if (AudioSystem* audio = Audio()) audio->ToggleMusicVolume();
}

void SettingsController::ToggleSFXVolume() {
    if (AudioSystem* audio = Audio()) audio->ToggleSFXVolume();
}

// The store is written here whether or not an audio system exists. The audio system gets the
// slider's own value, the store gets the value passed in.
void SettingsController::OnMusicVolumeChanged(float value) {
    if (AudioSystem* audio = Audio(); audio && musicSlider) audio->ChangeMusicVolume(musicSlider->value());
    SaveSystem::Instance().SaveData(SaveSystem::MUSIC_VOLUME_KEY, value);
}

void SettingsController::OnSFXVolumeChanged(float value) {
    if (AudioSystem* audio = Audio(); audio && sfxSlider) audio->ChangeSFXVolume(sfxSlider->value());
    SaveSystem::Instance().SaveData(SaveSystem::SFX_VOLUME_KEY, value);
}

// Unlike the music and effects handlers, this one writes the store only when there is no audio
// system; otherwise the value is handed over and nothing is saved here. OnMuteChanged follows the
// same pattern.
void SettingsController::OnMasterVolumeChanged(float value) {
    if (AudioSystem* audio = Audio())
        audio->ChangeMasterVolume(value);
    else
        SaveSystem::Instance().SaveData(AudioSystem::MASTER_VOLUME_KEY, value);
}

void SettingsController::OnMuteChanged(bool muted) {
    if (AudioSystem* audio = Audio())
        audio->SetMuted(muted);
    else
        SaveSystem::Instance().SaveData(AudioSystem::MUTED_KEY, muted);
}

void SettingsController::DetachListeners() {
    if (muteToggle)
        std::erase_if(muteToggle->onValueChanged, [this](const std::function<void(bool)>& listener) {
            // target returns nullptr when the function holds another type, so listeners attached
            // by other code stay. The owner test spares those of another controller.
            const auto* own = listener.target<MuteListener>();
            return own && own->owner == this;
        });
    // The references are empty for controls that were not found, hence the null test in the loop.
    for (Slider* slider : {musicSlider.get(), sfxSlider.get(), masterSlider.get()}) {
        if (!slider) continue;
        std::erase_if(slider->onValueChanged, [this](const std::function<void(float)>& listener) {
            const auto* own = listener.target<VolumeListener>();
            return own && own->owner == this;
        });
    }
}

void SettingsController::OnDestroyed() {
    DetachListeners();
    // A destroyed duplicate must not clear the reference to the controller still in use.
    if (Instance.get() == this) Instance.reset();
}
