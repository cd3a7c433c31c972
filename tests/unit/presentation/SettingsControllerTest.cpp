#include "presentation/SettingsController.h"

#include "persistence/SaveSystem.h"
#include "platform/Slider.h"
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
        StepFrames(1);
        return settings;
    }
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
    const Case cases[] = {{{}, "musicSlider not found"}, {{"MusicVolume"}, "sfxSlider not found"}};
    for (const Case& c : cases) {
        SceneManager::Instance().Reset();
        log->lines.clear();
        std::vector<Slider*> made;
        for (const char* name : c.sliders)
            made.push_back(MakeSlider(name));
        MakeController();
        EXPECT_EQ(log->Errors(), (std::vector<std::string>{c.error}));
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
    EXPECT_EQ(music->onValueChanged.size(), 1u);
}

TEST_F(SettingsControllerTest, ASecondControllerRemovesItselfAndTheFirstDetachesWhenDestroyed) {
    Slider* music = MakeSlider("MusicVolume");
    Slider* sfx = MakeSlider("SFXVolume");
    int otherListener = 0;
    music->onValueChanged.push_back([&otherListener](float) { ++otherListener; });
    SettingsController* first = MakeController();
    GameObject* second = Object("Settings 2");
    second->AddComponent<SettingsController>();
    StepFrames(1);
    EXPECT_EQ(SettingsController::Instance.get(), first);
    EXPECT_EQ(SceneManager::Instance().Find("Settings 2"), nullptr);
    EXPECT_EQ(music->onValueChanged.size(), 2u);

    SceneManager::Instance().Destroy(first->gameObject());
    StepFrames(1);
    EXPECT_FALSE(SettingsController::Instance);
    EXPECT_EQ(music->onValueChanged.size(), 1u);
    EXPECT_TRUE(sfx->onValueChanged.empty());
    music->SetValue(0.5f);
    EXPECT_EQ(otherListener, 1);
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

} // namespace
