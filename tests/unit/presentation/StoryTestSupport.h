#pragma once
#include "platform/Button.h"
#include "platform/Sound.h"
#include "platform/TextLabel.h"
#include "presentation/AudioSystem.h"
#include "unit/gameplay/GameplayTestSupport.h"
#include "unit/presentation/TestWav.h"

#include <filesystem>
#include <string>

// The story and typing screens' surroundings: empty scenes to move between, a save store, the audio
// system with a music and a typing clip, a level manager, and voice clips of lengths a test picks.
class StoryFixture : public GameplayFixture {
  protected:
    void SetUp() override {
        GameplayFixture::SetUp();
        AudioClip::ClearCache();
        std::filesystem::create_directories(assets / "sounds");
        WriteAsset("sounds/Tune.wav", SilentWav(30));
        WriteAsset("sounds/Typing.wav", SilentWav(0.5));
    }
    void TearDown() override {
        AudioClip::ClearCache();
        GameplayFixture::TearDown();
    }
    // A clip named `name` of `seconds`, at a rate that makes the length exact.
    void Voice(const std::string& name, double seconds) {
        WriteAsset("sounds/" + name + ".wav", SilentWav(seconds));
    }
    AudioSystem* MakeAudio() {
        audio = Make("AudioSystem")->AddComponent<AudioSystem>();
        audio->musicSoundCollection = {{"Menu", AudioClip::Find("Tune")}};
        audio->sfxSoundCollection = {{"DigitalTyping", AudioClip::Find("Typing")}};
        return audio;
    }
    static TextLabel* Label(const std::string& name) {
        GameObject* o = Make(name);
        o->AddComponent<RectTransform>();
        return o->AddComponent<TextLabel>();
    }
    bool MusicPlaying() const { return audio->musicSource && audio->musicSource->IsPlaying(); }
    bool EffectPlaying() const { return audio->sfxSource && audio->sfxSource->IsPlaying(); }

    AudioSystem* audio = nullptr;
};
