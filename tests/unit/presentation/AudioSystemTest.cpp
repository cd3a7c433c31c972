/*
 * Exercises the audio system through its music source, its main effects source, sources it creates
 * by name and sources that belong to other scene objects. The fixture writes short silent clips,
 * puts them into the music and effects collections under test names, and records diagnostics so
 * that tests can check both the sound state and the reports. Playback ends and destroyed sources
 * disappear only as frames are stepped, so many checks come after a step. Volumes pass through the
 * saved preferences, which lets a second system pick up what the first one left. The last tests
 * use the game's own assets to check the shipped template and the loading scene.
 */
#include "presentation/AudioSystem.h"

#include "foundation/DebugSystem.h"
#include "persistence/SaveSystem.h"
#include "platform/PreferenceStore.h"
#include "platform/SceneLoader.h"
#include "presentation/AudioClipsEnum.h"
#include "support/EngineFixture.h"
#include "unit/presentation/TestWav.h"

#include <functional>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

// One captured diagnostics line. The line listener leaves the context unset; contexts of errors
// are collected apart, in the fixture's contexts list.
struct Line {
    int32_t level;
    std::string message;
    std::optional<std::string> context; // set for errors, from the error report
};

// An audio system on a fresh object, clips of known lengths, a preference store of its own, and
// every diagnostics line captured.
class AudioSystemTest : public EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        PreferenceStore::Instance().SetDataDirectory((assets / "prefs").string());
        std::filesystem::create_directories(assets / "prefs");
        std::filesystem::create_directories(assets / "sounds");
        // The clip name is the file name without its extension, so these are found as "Half" and
        // "Two". Their lengths of 0.5 and 2 seconds are what the timing checks below count on.
        WriteAsset("sounds/Half.wav", SilentWav(0.5));
        WriteAsset("sounds/Two.wav", SilentWav(2.0));
        auto& log = DebugSystem::Instance();
        // The poster sees only error reports and keeps their context; level and text come through
        // the line listener. One error therefore adds an entry to both lists.
        log.SetErrorPoster([this](const std::string& message, const std::optional<std::string>& context) {
            contexts.push_back(context);
        });
        listener = log.AddLineListener([this](int32_t level, const std::string& message, const std::string&) {
            lines.push_back({level, message, std::nullopt});
        });
    }
    void TearDown() override {
        // Both callbacks capture this fixture, while the debug system is a shared instance that
        // lives on. They have to be detached before the fixture goes away, or a later log line
        // would call into a dead object.
        DebugSystem::Instance().SetErrorPoster(nullptr);
        DebugSystem::Instance().RemoveLineListener(listener);
        EngineFixture::TearDown();
        PreferenceStore::Instance().Close();
    }
    AudioSystem* MakeSystem() {
        auto* audio = SceneManager::Instance().CreateObject("Audio")->AddComponent<AudioSystem>();
        // "Theme" and "Calm" exist only as music, "Beep" and "Hum" only as effects, which lets a
        // test show that the two collections are searched separately. "Beep" is listed twice with
        // different clips so that the one chosen can be told by its length.
        audio->musicSoundCollection = {{"Theme", AudioClip::Find("Two")}, {"Calm", AudioClip::Find("Half")}};
        audio->sfxSoundCollection = {{"Beep", AudioClip::Find("Half")},
                                     {"Hum", AudioClip::Find("Two")},
                                     {"Beep", AudioClip::Find("Two")}};
        return audio;
    }
    // Turns seconds into frames at 60 a second. Adding 0.5 before the cast rounds to the nearest
    // frame, so 0.6 seconds is 36 frames even if the product comes out slightly below.
    static void StepSeconds(double seconds) { StepFrames(static_cast<int>(seconds * 60 + 0.5)); }
    static AudioSource* SourceOn(const std::string& name, const std::string& tag) {
        // The source is already playing a looping clip when it is returned, so a test can see at
        // once whether a call paused, muted or stopped it. The tag decides whether the calls that
        // look for tagged objects will find it.
        GameObject* o = SceneManager::Instance().CreateObject(name);
        o->tag = tag;
        auto* s = o->AddComponent<AudioSource>();
        s->SetClip(AudioClip::Find("Two"));
        s->SetLoop(true);
        s->Play();
        return s;
    }
    std::vector<Line> lines;
    std::vector<std::optional<std::string>> contexts;
    int listener = 0;
};

TEST_F(AudioSystemTest, NamesThatAreNotFoundAreReportedAsTheyShouldBe) {
    AudioSystem* audio = MakeSystem();
    AudioSource* speaker = SourceOn("Speaker", "Untagged");
    GameObject* prop = SceneManager::Instance().CreateObject("Prop");
    struct Case {
        std::function<void()> call;
        int32_t level;
        std::string message;
    };
    const int32_t error = DebugSystem::ERROR_TYPE, info = DebugSystem::INFO_TYPE;
    // The level is part of what is checked: PlaySFX with a given source and PlaySFXForSceneObject
    // report a missing name as information, the other calls as an error. "Beep" given to PlayMusic
    // and "Theme" given to PlaySFX fail because each looks only in its own collection, and "beep"
    // fails because names are case-sensitive.
    const Case cases[] = {
        {[&] { audio->PlayMusic("Nope"); }, error, "PlayMusic(). Not Found in collection: Nope"},
        {[&] { audio->PlayMusic("Beep"); }, error, "PlayMusic(). Not Found in collection: Beep"},
        {[&] { audio->PlaySFX("Theme"); }, error, "PlaySFX() Sound SFX Not Found in collection:Theme"},
        {[&] { audio->PlaySFX("Nope", speaker); }, info, "Sound SFX Not Found in collection:Nope"},
        {[&] { audio->PlaySFXOnce("Nope"); }, error, "PlaySFXOnce() Sound SFX Not Found in collection:Nope"},
        {[&] { audio->PlaySFXInLoop("Nope"); }, error,
         "PlaySFXInLoop() Sound SFX Not Found in collection: Nope"},
        {[&] { audio->PlaySFXOnce("Nope", speaker); }, error, "PlaySFXOnce() Sound Not Found:Nope"},
        {[&] { audio->PlaySFXInLoopForSceneObject("Nope", speaker); }, error,
         "PlaySFXInLoopForSceneObject() Sound Not Found:Nope"},
        {[&] { audio->PlaySFXForSceneObject("Nope", prop, false); }, info, "Sound Not Found:Nope"},
        {[&] { audio->PlayAudio("Nope", false); }, error, "PlayAudio() SFX Not Found in collection: Nope"},
        {[&] { audio->PlayAudioClipOnce(nullptr); }, error, "PlayAudioClipOnce() Sound SFX Clip is null"},
        {[&] { audio->PlaySFX("beep"); }, error, "PlaySFX() Sound SFX Not Found in collection:beep"},
    };
    for (const Case& c : cases) {
        lines.clear();
        contexts.clear();
        c.call();
        // Exactly one line per call, so a failure is neither silent nor reported twice on its way
        // through nested calls.
        ASSERT_EQ(lines.size(), 1u) << c.message;
        EXPECT_EQ(lines[0].level, c.level) << c.message;
        EXPECT_EQ(lines[0].message, c.message);
        if (c.level == error) {
            ASSERT_EQ(contexts.size(), 1u) << c.message;
            EXPECT_EQ(contexts[0], std::optional<std::string>("AudioSystem")) << c.message;
        }
    }
    // A failed lookup must leave nothing behind: no source added to the prop, no music started and
    // no entry in the dictionary.
    EXPECT_EQ(prop->GetComponent<AudioSource>(), nullptr);
    EXPECT_FALSE(audio->musicSource->IsPlaying());
    EXPECT_TRUE(audio->AudioSourceDictionary.empty());
}

TEST_F(AudioSystemTest, MissingSourcesAreReportedByTheOperationThatNeedsThem) {
    AudioSystem* audio = MakeSystem();
    // Only the two source components are destroyed, so the audio system itself stays and has to
    // cope with empty references. The frame step lets the destruction take effect before the
    // check.
    SceneManager::Instance().Destroy(*audio->musicSource);
    SceneManager::Instance().Destroy(*audio->sfxSource);
    StepFrames(1);
    ASSERT_FALSE(audio->musicSource);
    const std::pair<const char*, std::function<void()>> calls[] = {
        {"PlayMusic()", [&] { audio->PlayMusic("Theme"); }},
        {"PlaySFX()", [&] { audio->PlaySFX("Beep"); }},
        {"PlaySFXInLoop()", [&] { audio->PlaySFXInLoop("Beep"); }},
        {"ChangeMusicVolume()", [&] { audio->ChangeMusicVolume(0.3f); }},
        {"ChangeSFXVolume()", [&] { audio->ChangeSFXVolume(0.4f); }},
        {"SetPauseSource()", [&] { audio->SetPauseSource(true, nullptr); }},
        {"PlaySFXForSceneObject()",
         [&] { EXPECT_EQ(audio->PlaySFXForSceneObject("Beep", nullptr, false), nullptr); }},
    };
    for (const auto& [prefix, call] : calls) {
        lines.clear();
        call();
        ASSERT_EQ(lines.size(), 1u) << prefix;
        EXPECT_EQ(lines[0].level, DebugSystem::ERROR_TYPE) << prefix;
        EXPECT_TRUE(lines[0].message.starts_with(prefix)) << lines[0].message;
    }
    // The volumes are saved even without sources.
    EXPECT_FLOAT_EQ(audio->GetMusicVolume(), 0.3f);
    EXPECT_FLOAT_EQ(audio->GetSFXVolume(), 0.4f);
    lines.clear();
    audio->PlaySFXOnce("Beep"); // without the main source this one stays quiet
    // These calls have nothing to act on either, but unlike the ones in the table they return
    // without a report.
    audio->SetPauseMusic(true);
    audio->ToggleMusicVolume();
    audio->SetPauseSfx(true);
    EXPECT_TRUE(lines.empty());
}

TEST_F(AudioSystemTest, VolumesLiveInTheSaveStoreAndAreAppliedWhenCreated) {
    {
        AudioSystem* audio = MakeSystem();
        EXPECT_FLOAT_EQ(audio->GetMusicVolume(), 1.0f);
        EXPECT_FLOAT_EQ(audio->GetSFXVolume(), 1.0f);
        audio->ChangeMusicVolume(0.3f);
        audio->ChangeSFXVolume(1.5f); // not clamped
        EXPECT_FLOAT_EQ(audio->musicSource->volume(), 0.3f);
        EXPECT_FLOAT_EQ(audio->sfxSource->volume(), 1.5f);
        EXPECT_EQ(PreferenceStore::Instance().GetString("MusicVolume"),
                  std::optional<std::string>(R"({"value":0.3})"));
        EXPECT_FLOAT_EQ(audio->GetSFXVolume(), 1.5f);
    }
    // Removes the first audio system while the saved preferences stay, so the next one can only
    // get its volumes from the store.
    SceneManager::Instance().Reset();
    // Written straight to the store, past any audio system, so 0.25 on the new source proves that
    // the volume is read when the system is created. The music volume of 0.3 is still the one
    // saved by the first system.
    SaveSystem::Instance().SaveData(SaveSystem::SFX_VOLUME_KEY, 0.25f);
    AudioSystem* again = MakeSystem();
    EXPECT_FLOAT_EQ(again->musicSource->volume(), 0.3f);
    EXPECT_FLOAT_EQ(again->sfxSource->volume(), 0.25f);

    // Registered and dedicated sources keep their own volume.
    AudioSource* speaker = SourceOn("Speaker", "Untagged");
    // Registering gives the source the saved effects volume of 0.25 once. The later change to 0.5
    // reaches the main effects source but not this one.
    again->addCustomDfxSource(speaker);
    EXPECT_FLOAT_EQ(speaker->volume(), 0.25f);
    again->ChangeSFXVolume(0.5f);
    EXPECT_FLOAT_EQ(speaker->volume(), 0.25f);
}

TEST_F(AudioSystemTest, MusicLoopsRestartsOnTheSameNameAndStopsOnAnUnknownOne) {
    AudioSystem* audio = MakeSystem();
    audio->PlayMusic("Theme");
    EXPECT_TRUE(audio->currentMusicSource == audio->musicSource);
    // Three seconds on a two-second clip: music that did not loop would have stopped by now.
    StepSeconds(3); // longer than the clip
    EXPECT_TRUE(audio->musicSource->IsPlaying());
    // Playing the same name again starts the clip from the beginning instead of letting it run on,
    // so the time reads 0.
    audio->PlayMusic("Theme");
    EXPECT_NEAR(audio->musicSource->time(), 0.0, 1e-9);
    // An unknown name does not leave the old music running: it stops, and currentMusicSource is
    // cleared with it.
    audio->PlayMusic("Nope");
    EXPECT_FALSE(audio->musicSource->IsPlaying());
    EXPECT_FALSE(audio->currentMusicSource);
    audio->StopMusic(); // idle already: nothing
    EXPECT_FALSE(audio->currentMusicSource);
}

TEST_F(AudioSystemTest, PauseFlagsAreRememberedAndMuteFlipsEachSourceFromItsOwnState) {
    AudioSystem* audio = MakeSystem();
    audio->PlayMusic("Theme");
    audio->TogglePauseMusic();
    EXPECT_TRUE(audio->GetIsPausedMusic());
    EXPECT_TRUE(audio->musicSource->IsPaused());
    audio->TogglePauseMusic();
    EXPECT_FALSE(audio->musicSource->IsPaused());
    // Despite its name the call flips the mute flag and leaves the volume alone, so the level is
    // intact when sound comes back.
    audio->ToggleMusicVolume();
    EXPECT_TRUE(audio->musicSource->mute());
    EXPECT_FLOAT_EQ(audio->musicSource->volume(), 1.0f);

    AudioSource* quiet = SourceOn("Quiet", "Untagged");
    AudioSource* loud = SourceOn("Loud", "Untagged");
    // One source starts muted and one does not. The toggle flips each flag on its own, so
    // afterwards quiet is heard and loud is muted, instead of both ending up the same.
    quiet->SetMute(true);
    audio->addCustomDfxSource(quiet);
    audio->addCustomDfxSource(loud);
    // A second registration of the same source is ignored. If it were kept, the toggle would flip
    // loud twice and leave it unchanged.
    audio->addCustomDfxSource(loud);
    EXPECT_EQ(audio->sfxSourcesList.size(), 2u);
    audio->ToggleSFXVolume();
    EXPECT_TRUE(audio->sfxSource->mute());
    EXPECT_FALSE(quiet->mute());
    EXPECT_TRUE(loud->mute());

    audio->TogglePauseSFX();
    EXPECT_TRUE(audio->isPausedSfx);
    EXPECT_TRUE(audio->sfxSource->IsPaused());
    EXPECT_TRUE(quiet->IsPaused() && loud->IsPaused());

    // Destroyed registered sources drop out of the list at the next pass.
    SceneManager::Instance().Destroy(loud->gameObject());
    // The step completes the destruction, but the list is cleaned only when the next call walks
    // over it, here SetPauseSfx.
    StepFrames(1);
    audio->SetPauseSfx(false);
    EXPECT_EQ(audio->sfxSourcesList.size(), 1u);
    EXPECT_FALSE(quiet->IsPaused());
    // Stopping the registered sources does not unregister them, so quiet stays in the list.
    audio->StopSfxList();
    EXPECT_FALSE(quiet->IsPlaying());
    EXPECT_EQ(audio->sfxSourcesList.size(), 1u);
}

// Dropping the main clip leaves only the one-shots to be heard.
bool OnlyOneShotsPlay(AudioSource& source) {
    // This changes the source: its main clip is gone afterwards, and with it any loop. With no
    // clip set, Play has nothing to start, so IsPlaying is true only while a one-shot is still
    // sounding.
    source.SetClip(nullptr);
    source.Play();
    return source.IsPlaying();
}

TEST_F(AudioSystemTest, TheMainEffectsSourceCarriesOneLoopAndOneShotsOnlyWhenAsked) {
    AudioSystem* audio = MakeSystem();
    audio->PlaySFXInLoop("Hum");
    StepSeconds(3);
    // The loop is still running after 3 seconds, so the one-shot is dropped, and the helper then
    // finds nothing but the loop. The helper also ends that loop, which is why the same call works
    // the second time.
    audio->PlaySFXOnce("Beep"); // the typing loop is playing: nothing
    EXPECT_FALSE(OnlyOneShotsPlay(*audio->sfxSource));

    audio->PlaySFXOnce("Beep"); // the first "Beep" is the half-second clip
    EXPECT_TRUE(audio->sfxSource->IsPlaying());
    // Slightly longer than the half-second clip. Had the second "Beep" entry been chosen, its
    // two-second clip would still be playing.
    StepSeconds(0.6);
    EXPECT_FALSE(audio->sfxSource->IsPlaying());

    // Two overlapping two-second one-shots are still sounding when the loop starts in the same
    // frame. Once the loop's clip is removed nothing is heard, which shows that starting a loop
    // silences them.
    audio->PlaySFX("Hum");
    audio->PlaySFX("Hum");
    audio->PlaySFXInLoop("Beep"); // cuts the one-shots off
    EXPECT_TRUE(audio->sfxSource->IsPlaying() && audio->sfxSource->loop());
    EXPECT_EQ(audio->sfxSource->clip()->name(), "Half");
    EXPECT_FALSE(OnlyOneShotsPlay(*audio->sfxSource));

    audio->PlaySFX("Hum");
    audio->StopAllSounds();
    EXPECT_FALSE(audio->sfxSource->IsPlaying());
}

TEST_F(AudioSystemTest, PlayAudioPlaysANameOnceAndRemovesItsSourceWhenItEnds) {
    AudioSystem* audio = MakeSystem();
    // The object already carries sources of its own, so the test compares against this count and
    // not against a fixed number.
    const size_t before = audio->gameObject().GetComponents<AudioSource>().size();
    audio->PlayAudio("Beep", false);
    // A Ref turns empty when its source is destroyed, so it can be tested afterwards, which a
    // plain pointer could not.
    Ref<AudioSource> first = audio->AudioSourceDictionary.at("Beep");
    // While "Beep" is still playing, a second call neither adds another source nor replaces the
    // one in the dictionary.
    audio->PlayAudio("Beep", false);
    EXPECT_EQ(audio->gameObject().GetComponents<AudioSource>().size(), before + 1);
    EXPECT_TRUE(audio->AudioSourceDictionary.at("Beep") == first);
    EXPECT_FLOAT_EQ(first->volume(), 1.0f);

    // Half a second is 30 frames, the full length of the clip. The extra frame gives the system
    // time to notice the end and remove both the source and its entry.
    StepSeconds(0.5); // the clip has just ended
    StepFrames(1);
    EXPECT_FALSE(first);
    EXPECT_TRUE(audio->AudioSourceDictionary.empty());
    // With the old entry gone the name is free again, and playing it creates a new source.
    audio->PlayAudio("Beep", false);
    EXPECT_TRUE(audio->AudioSourceDictionary.contains("Beep"));
}

TEST_F(AudioSystemTest, StopAudioClearsOneNameOrAll) {
    AudioSystem* audio = MakeSystem();
    audio->PlayAudio("Beep", true);
    audio->PlayAudio("Hum", true);
    // Three seconds outlast both clips, so sources that did not loop would have been removed by
    // now.
    StepSeconds(3);
    EXPECT_EQ(audio->AudioSourceDictionary.size(), 2u); // looping sources stay
    // A name that is not in the dictionary is ignored and the others play on.
    audio->StopAudio("Absent");
    EXPECT_EQ(audio->AudioSourceDictionary.size(), 2u);
    Ref<AudioSource> hum = audio->AudioSourceDictionary.at("Hum");
    // The source component is gone after the next frame, which is why the Ref is checked only
    // after a step.
    audio->StopAudio("Hum");
    StepFrames(1);
    EXPECT_FALSE(hum);
    EXPECT_EQ(audio->AudioSourceDictionary.size(), 1u);
    audio->StopAudio("");
    EXPECT_TRUE(audio->AudioSourceDictionary.empty());
    audio->PlayAudio("Beep", true);
    // Called without a name, it clears whatever is in the dictionary.
    audio->StopAudio();
    EXPECT_TRUE(audio->AudioSourceDictionary.empty());
}

TEST_F(AudioSystemTest, PausingEverySoundDestroysNamedSourcesAndPausesTaggedOnes) {
    AudioSystem* audio = MakeSystem();
    audio->PlayMusic("Theme");
    audio->PlayAudio("Hum", true);
    audio->PlayAudio("Beep", false);
    Ref<AudioSource> hum = audio->AudioSourceDictionary.at("Hum");
    AudioSource* enemy = SourceOn("Enemy", "Enemy");
    AudioSource* tree = SourceOn("Tree", "SoundTree");
    AudioSource* other = SourceOn("Other", "Untagged");
    // Has the "Enemy" tag but no audio source. Pausing must skip such an object without reporting
    // an error, which the loop at the end checks.
    SceneManager::Instance().CreateObject("Silent enemy")->tag = "Enemy";

    // Named sources are destroyed here and not paused, even looping ones. Music is paused, and so
    // are sources on objects tagged "Enemy" or "SoundTree"; the untagged one plays on.
    audio->SetPauseAnySounds(true);
    EXPECT_TRUE(audio->AudioSourceDictionary.empty());
    EXPECT_TRUE(audio->musicSource->IsPaused());
    EXPECT_TRUE(enemy->IsPaused() && tree->IsPaused());
    EXPECT_FALSE(other->IsPaused());
    // The music source is paused, but the flag that records a pause of the music itself stays
    // false, so the two kinds of pause can be told apart.
    EXPECT_FALSE(audio->GetIsPausedMusic());
    // Resuming restarts the music and the tagged sources. Named sources do not come back, so
    // whoever needs "Hum" again has to play it again.
    audio->SetPauseAnySounds(false);
    StepFrames(1);
    EXPECT_FALSE(hum);
    EXPECT_TRUE(audio->AudioSourceDictionary.empty());
    EXPECT_TRUE(audio->musicSource->IsPlaying());
    EXPECT_TRUE(enemy->IsPlaying() && tree->IsPlaying());
    for (const Line& line : lines)
        EXPECT_NE(line.level, DebugSystem::ERROR_TYPE) << line.message;
}

TEST_F(AudioSystemTest, SourcesOnSceneObjects) {
    AudioSystem* audio = MakeSystem();
    audio->ChangeSFXVolume(0.6f);
    GameObject* prop = SceneManager::Instance().CreateObject("Prop");
    // The prop has no source yet, so the call adds one and sets its volume, distance and blend
    // itself. The checks that follow pin down those settings, with the volume taken from the saved
    // 0.6.
    AudioSource* made = audio->PlaySFXForSceneObject("Hum", prop, true);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(prop->GetComponent<AudioSource>(), made);
    EXPECT_TRUE(made->IsPlaying() && made->loop());
    EXPECT_FLOAT_EQ(made->volume(), 0.6f);
    EXPECT_FLOAT_EQ(made->spatialBlend, 0.2f);
    EXPECT_EQ(made->rolloffMode, AudioRolloffMode::Linear);
    EXPECT_FLOAT_EQ(made->minDistance, 0);
    EXPECT_FLOAT_EQ(made->maxDistance, 4);
    EXPECT_FALSE(made->playOnStart);
    // A source created this way is not put on the registered list, unlike one handed in by the
    // caller, as carried is below.
    EXPECT_TRUE(audio->sfxSourcesList.empty());
    EXPECT_EQ(audio->PlaySFXForSceneObject("Beep", prop, false), made); // reuses the source

    AudioSource* carried = SourceOn("Carried", "Untagged");
    carried->Stop();
    // SourceOn made this source loop, so the call has to switch looping off as well as start the
    // clip. It also registers the source, and the loop call after it must not add it a second
    // time.
    audio->PlaySFXOnce("Beep", carried);
    EXPECT_TRUE(carried->IsPlaying() && !carried->loop());
    EXPECT_EQ(audio->sfxSourcesList.size(), 1u);
    audio->PlaySFXInLoopForSceneObject("Beep", carried);
    EXPECT_TRUE(carried->loop());
    EXPECT_EQ(audio->sfxSourcesList.size(), 1u);
    lines.clear();
    // A null source is passed over quietly here, although an unknown name for the same call is
    // reported as an error.
    audio->PlaySFXOnce("Beep", nullptr);
    EXPECT_TRUE(lines.empty());

    // Saved directly, so no source hears of the new volume until InitSoundTemplateVolume reads the
    // store and applies it to the tagged objects.
    SaveSystem::Instance().SaveData(SaveSystem::SFX_VOLUME_KEY, 0.2f);
    AudioSource* enemy = SourceOn("Enemy", "Enemy");
    AudioSource* tree = SourceOn("Tree", "SoundTree");
    audio->InitSoundTemplateVolume();
    EXPECT_FLOAT_EQ(enemy->volume(), 0.2f);
    EXPECT_FLOAT_EQ(tree->volume(), 0.2f);
}

TEST_F(AudioSystemTest, TheFirstInstanceSurvivesSceneChangesAndLaterCopiesRemoveThemselves) {
    // Both scenes contain an audio system, so loading the second one creates a copy while the
    // first is still alive.
    const std::string scene = R"({"objects": [{"name": "Audio", "components": [{"type": "AudioSystem",
        "sfxSoundCollection": [{"name": "Beep", "clip": "Half"}]}]}]})";
    WriteAsset("scenes/One.json", scene);
    WriteAsset("scenes/Two.json", scene);
    auto& sm = SceneManager::Instance();
    ASSERT_TRUE(sm.LoadSceneNow("One"));
    Ref<AudioSystem> first = AudioSystem::Instance;
    ASSERT_TRUE(first);
    EXPECT_EQ(first->sfxSoundCollection.size(), 1u);
    sm.LoadScene("Two");
    // LoadScene only requests the change, unlike LoadSceneNow. The steps let the new scene load
    // and its extra audio system remove itself.
    StepFrames(2);
    EXPECT_TRUE(AudioSystem::Instance == first);
    // The first system survives because its object now belongs to the persistent scene, which a
    // scene change does not clear.
    EXPECT_EQ(first->gameObject().scene(), &sm.persistent());
    int systems = 0;
    for (const auto& o : sm.active().objects())
        systems += o->GetComponent<AudioSystem>() ? 1 : 0;
    EXPECT_EQ(systems, 0);
}

TEST_F(AudioSystemTest, TheTemplateCarriesEveryClipOfTheTableInOrder) {
    // The fixture points the assets at the test's own folder. The template is not there, so the
    // root is set back to the earlier one first.
    Assets::SetRoot(previousRoot);
    GameObject* o = SceneManager::Instance().Instantiate("AudioSystem");
    ASSERT_NE(o, nullptr);
    auto* audio = o->GetComponent<AudioSystem>();
    ASSERT_NE(audio, nullptr);
    std::vector<std::string> names;
    // Music comes first and effects second because the names are compared with the table in order.
    // A new clip therefore has to be added at the same place in the template and in the table, and
    // MUSIC_COUNT has to follow when it is music.
    for (const auto* collection : {&audio->musicSoundCollection, &audio->sfxSoundCollection})
        for (const AudioClipSource& s : *collection) {
            names.push_back(s.name);
            ASSERT_TRUE(s.clip) << s.name;
            EXPECT_GT(s.clip->length(), 0) << s.name;
        }
    EXPECT_EQ(names, std::vector<std::string>(AudioClipsEnum::ALL.begin(), AudioClipsEnum::ALL.end()));
    EXPECT_EQ(audio->musicSoundCollection.size(), AudioClipsEnum::MUSIC_COUNT);
    EXPECT_EQ(std::string(AudioClipsEnum::WIN_LEVEL_SFX), "Win");
    EXPECT_EQ(std::string(AudioClipsEnum::WIN_GAME_SFX), "WinGame");
}

TEST_F(AudioSystemTest, TheLoadingSceneHoldsTheAudioSystem) {
    // As with the template, the scene comes from the root that was set before the fixture's own.
    Assets::SetRoot(previousRoot);
    ASSERT_TRUE(SceneManager::Instance().LoadSceneNow("Loading"));
    ASSERT_TRUE(AudioSystem::Instance);
    EXPECT_EQ(AudioSystem::Instance->gameObject().scene(), &SceneManager::Instance().persistent());
    AudioSystem::Instance->PlayMusic(AudioClipsEnum::INTRO_MUSIC);
    EXPECT_TRUE(AudioSystem::Instance->musicSource->IsPlaying());
}

TEST_F(AudioSystemTest, ABrokenCollectionIsReportedWithTheField) {
    // The entry has a name but no clip. The error has to mention the collection, so that a mistake
    // in a scene file can be traced to its field.
    WriteAsset("scenes/Bad.json", R"({"objects": [{"name": "Audio", "components": [{"type": "AudioSystem",
        "musicSoundCollection": [{"name": "Theme"}]}]}]})");
    SceneManager::Instance().LoadSceneNow("Bad");
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.back().find("musicSoundCollection"), std::string::npos) << errors.back();
}

} // namespace
