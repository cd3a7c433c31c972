/*
 * Checks that the settings screen's sliders and boxes, the audio system and the save store agree
 * with each other. A control is made first, then MakeController adds the controller and steps one
 * frame, in which it finds the controls by name, fills them from the store and attaches its
 * listeners. From then on, moving a control saves the value and changes what the audio sources
 * play at. The sources play at the slider's value times the master volume, while the store keeps
 * each factor on its own.
 */
#include "presentation/SettingsController.h"

#include "persistence/SaveSystem.h"
#include "platform/AudioSource.h"
#include "platform/Slider.h"
#include "platform/Toggle.h"
#include "unit/presentation/MenuTestSupport.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

class SettingsControllerTest : public MenuFixture {
  protected:
    Slider* MakeSlider(const char* name) { return Object(name)->AddComponent<Slider>(); }
    SettingsController* MakeController() {
        auto* settings = Object("Settings")->AddComponent<SettingsController>();
        // The controller binds during this frame, so the sliders must already exist when
        // MakeController is called.
        StepFrames(1);
        return settings;
    }
    // The default of -1 lies outside the volume range, so a value that was not saved cannot be
    // taken for silence.
    static float Saved(const char* key) { return SaveSystem::Instance().LoadData(key, -1.0f); }
};

TEST_F(SettingsControllerTest, SlidersShowTheSavedVolumesOrFullVolume) {
    Slider* music = MakeSlider("MusicVolume");
    Slider* sfx = MakeSlider("SFXVolume");
    SaveSystem::Instance().SaveData(SaveSystem::MUSIC_VOLUME_KEY, 0.3f);
    MakeController();
    EXPECT_FLOAT_EQ(music->value(), 0.3f);
    EXPECT_FLOAT_EQ(sfx->value(), 1.0f); // the audio system saved its default on creation
}

TEST_F(SettingsControllerTest, MovingASliderSavesAndAppliesItsVolume) {
    Slider* music = MakeSlider("MusicVolume");
    Slider* sfx = MakeSlider("SFXVolume");
    MakeController();
    music->SetValue(0.25f);
    EXPECT_FLOAT_EQ(Saved(SaveSystem::MUSIC_VOLUME_KEY), 0.25f);
    EXPECT_FLOAT_EQ(audio->musicSource->volume(), 0.25f);
    EXPECT_FLOAT_EQ(audio->GetMusicVolume(), 0.25f);
    sfx->SetValue(0.6f);
    EXPECT_FLOAT_EQ(Saved(SaveSystem::SFX_VOLUME_KEY), 0.6f);
    EXPECT_FLOAT_EQ(audio->sfxSource->volume(), 0.6f);
    EXPECT_FLOAT_EQ(audio->musicSource->volume(), 0.25f); // each slider moves its own volume
}

TEST_F(SettingsControllerTest, WithoutAnAudioSystemTheVolumeIsStillSaved) {
    Slider* music = MakeSlider("MusicVolume");
    MakeSlider("SFXVolume");
    // The audio object is destroyed before the controller starts, so the slider's change can reach
    // nothing but the store.
    SceneManager::Instance().Destroy(audio->gameObject());
    MakeController();
    music->SetValue(0.4f);
    EXPECT_FLOAT_EQ(Saved(SaveSystem::MUSIC_VOLUME_KEY), 0.4f);
    EXPECT_TRUE(log->Errors().empty());
}

TEST_F(SettingsControllerTest, MissingSlidersAreReportedAndLeftUnbound) {
    struct Case {
        std::vector<const char*> sliders;
        std::string error;
    };
    // The music slider is looked for first and a failure ends the setup, so with both missing
    // there is one error and not two.
    const Case cases[] = {{{}, "musicSlider not found"}, {{"MusicVolume"}, "sfxSlider not found"}};
    for (const Case& c : cases) {
        SceneManager::Instance().Reset();
        log->lines.clear();
        std::vector<Slider*> made;
        for (const char* name : c.sliders)
            made.push_back(MakeSlider(name));
        MakeController();
        EXPECT_EQ(log->Errors(), (std::vector<std::string>{c.error}));
        // In the second case the music slider was found, yet it must have no listener either:
        // nothing is bound until both sliders are there.
        for (Slider* slider : made)
            EXPECT_TRUE(slider->onValueChanged.empty());
    }
}

TEST_F(SettingsControllerTest, RereadingTheSettingsKeepsOneListenerPerSlider) {
    Slider* music = MakeSlider("MusicVolume");
    MakeSlider("SFXVolume");
    SettingsController* settings = MakeController();
    settings->SetVolumeSlidersFromSettings();
    settings->SetVolumeSlidersFromSettings();
    // The setup ran three times, once at the start and twice by hand. Were listeners added each
    // time, a single move would save and apply the volume three times.
    EXPECT_EQ(music->onValueChanged.size(), 1u);
}

TEST_F(SettingsControllerTest, ASecondControllerRemovesItselfAndTheFirstDetachesWhenDestroyed) {
    Slider* music = MakeSlider("MusicVolume");
    Slider* sfx = MakeSlider("SFXVolume");
    int otherListener = 0;
    // A listener from elsewhere, attached before the controller's own, shows that detaching takes
    // away the controller's listener and does not clear the list.
    music->onValueChanged.push_back([&otherListener](float) { ++otherListener; });
    SettingsController* first = MakeController();
    GameObject* second = Object("Settings 2");
    second->AddComponent<SettingsController>();
    StepFrames(1);
    EXPECT_EQ(SettingsController::Instance.get(), first);
    EXPECT_EQ(SceneManager::Instance().Find("Settings 2"), nullptr);
    // The other listener and the first controller's. A third would mean that the second controller
    // had bound itself before it was removed.
    EXPECT_EQ(music->onValueChanged.size(), 2u);

    SceneManager::Instance().Destroy(first->gameObject());
    StepFrames(1);
    EXPECT_FALSE(SettingsController::Instance);
    EXPECT_EQ(music->onValueChanged.size(), 1u);
    EXPECT_TRUE(sfx->onValueChanged.empty());
    music->SetValue(0.5f);
    EXPECT_EQ(otherListener, 1);
    // Still the default, because the move to 0.5 came after the controller had let go.
    EXPECT_FLOAT_EQ(Saved(SaveSystem::MUSIC_VOLUME_KEY), 1.0f);
}

TEST_F(SettingsControllerTest, MuteTogglesGoThroughTheAudioSystem) {
    MakeSlider("MusicVolume");
    MakeSlider("SFXVolume");
    SettingsController* settings = MakeController();
    settings->ToggleMusicVolume();
    settings->ToggleSFXVolume();
    EXPECT_TRUE(audio->musicSource->mute());
    EXPECT_TRUE(audio->sfxSource->mute());
    settings->ToggleMusicVolume();
    EXPECT_FALSE(audio->musicSource->mute());
}

// The master volume scales both volumes, mute silences both; the sliders keep their own values, so
// unmuting or raising the master brings back exactly what was set, also on the next run.
TEST_F(SettingsControllerTest, MasterVolumeScalesBothVolumesAndMuteSilencesThemUntilLifted) {
    Slider* music = MakeSlider("MusicVolume");
    Slider* sfx = MakeSlider("SFXVolume");
    Slider* master = MakeSlider("MasterVolume");
    Toggle* mute = Object("MuteToggle")->AddComponent<Toggle>();
    AudioSource* onObject = Object("Enemy")->AddComponent<AudioSource>();
    // A source on an object must be registered to follow the effects volume; the steps below
    // expect it to match sfxSource each time.
    audio->addCustomDfxSource(onObject); // an effect playing on an object's own source
    MakeController();
    music->SetValue(0.8f);
    sfx->SetValue(0.5f);

    struct Step {
        std::string what;
        float master;
        bool muted;
        // These are products of slider and master: 0.8 * 0.5 = 0.4 for music and 0.5 * 0.5 = 0.25
        // for effects.
        float music, sfx; // what the sources play at
    };
    // The order matters, since each step starts from the state the last one left. Moving the
    // master while muted must stay silent but be remembered, so unmuting gives 0.8 * 0.25 = 0.2.
    const std::vector<Step> steps = {
        {"half master", 0.5f, false, 0.4f, 0.25f},
        {"muted", 0.5f, true, 0.0f, 0.0f},
        {"master moved while muted", 0.25f, true, 0.0f, 0.0f},
        {"unmuted", 0.25f, false, 0.2f, 0.125f},
        {"full master again", 1.0f, false, 0.8f, 0.5f},
    };
    for (const Step& step : steps) {
        master->SetValue(step.master);
        mute->SetIsOn(step.muted);
        EXPECT_FLOAT_EQ(audio->musicSource->volume(), step.music) << step.what;
        EXPECT_FLOAT_EQ(audio->sfxSource->volume(), step.sfx) << step.what;
        EXPECT_FLOAT_EQ(onObject->volume(), step.sfx) << step.what;
        // The saved slider values must not take on the master or the mute; otherwise the scaling
        // would be applied again on the next load.
        EXPECT_FLOAT_EQ(Saved(SaveSystem::MUSIC_VOLUME_KEY), 0.8f) << step.what;
        EXPECT_FLOAT_EQ(Saved(SaveSystem::SFX_VOLUME_KEY), 0.5f) << step.what;
        EXPECT_FLOAT_EQ(Saved(AudioSystem::MASTER_VOLUME_KEY), step.master) << step.what;
        EXPECT_EQ(SaveSystem::Instance().LoadData(AudioSystem::MUTED_KEY, false), step.muted) << step.what;
    }

    // The next run's audio system starts from the saved choices, muted included.
    master->SetValue(0.25f);
    mute->SetIsOn(true);
    SceneManager::Instance().Reset();
    // Scene and instance are both cleared, so the new audio system can learn the volumes from the
    // save store alone.
    AudioSystem::Instance.reset();
    auto* next = SceneManager::Instance().CreateObject("AudioSystem")->AddComponent<AudioSystem>();
    EXPECT_FLOAT_EQ(next->musicSource->volume(), 0.0f);
    // Lifting the mute reveals the loaded values, 0.2 for music and 0.125 for effects, which the
    // silence had hidden.
    next->SetMuted(false);
    EXPECT_FLOAT_EQ(next->musicSource->volume(), 0.8f * 0.25f);
    EXPECT_FLOAT_EQ(next->sfxSource->volume(), 0.5f * 0.25f);
}

TEST_F(SettingsControllerTest, TheMasterSliderAndMuteBoxShowWhatWasSaved) {
    // Written straight to the store, past the audio system that already exists, and before the
    // controller starts, so the controls must show saved values and not their own defaults.
    SaveSystem::Instance().SaveData(AudioSystem::MASTER_VOLUME_KEY, 0.3f);
    SaveSystem::Instance().SaveData(AudioSystem::MUTED_KEY, true);
    MakeSlider("MusicVolume");
    MakeSlider("SFXVolume");
    Slider* master = MakeSlider("MasterVolume");
    Toggle* mute = Object("MuteToggle")->AddComponent<Toggle>();
    MakeController();
    EXPECT_FLOAT_EQ(master->value(), 0.3f);
    EXPECT_TRUE(mute->IsOn());
}

} // namespace
