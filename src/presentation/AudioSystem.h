#pragma once
#include "platform/AudioSource.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "presentation/AudioClipSource.h"

#include <map>
#include <string>
#include <vector>

class GameObject;

// The game's one sound player: music on one source, effects on a main source, per-object sources
// handed in by callers, and named sources made on demand. The first instance survives every scene
// change; later copies remove themselves. Volumes live in the save store. The master volume scales
// both the music and the effects; mute silences both and leaves every volume as it was.
class AudioSystem : public Component {
  public:
    static constexpr const char* MASTER_VOLUME_KEY = "MasterVolume";
    static constexpr const char* MUTED_KEY = "SoundMuted";

    static inline Ref<AudioSystem> Instance;

    std::vector<AudioClipSource> musicSoundCollection;
    std::vector<AudioClipSource> sfxSoundCollection;
    Ref<AudioSource> musicSource;
    Ref<AudioSource> sfxSource;
    std::vector<Ref<AudioSource>> sfxSourcesList;
    Ref<AudioSource> currentMusicSource;
    bool isPausedMusic = false;
    bool isPausedSfx = false;
    std::map<std::string, Ref<AudioSource>> AudioSourceDictionary;

    void OnCreated() override;

    void PlayMusic(const std::string& name);
    void StopMusic();
    void SetPauseMusic(bool isPaused);
    void TogglePauseMusic();
    bool GetIsPausedMusic() const { return isPausedMusic; }
    void ToggleMusicVolume();
    void ChangeMusicVolume(float volume);
    float GetMusicVolume() const;

    void PlaySFX(const std::string& name);
    void PlaySFX(const std::string& name, AudioSource* source);
    void PlaySFXOnce(const std::string& name);
    void PlaySFXInLoop(const std::string& name);
    void StopSFXInLoop();
    void PlayAudioClipOnce(const std::shared_ptr<const AudioClip>& clip);
    void SetPauseSfx(bool isPaused);
    void TogglePauseSFX();
    void ToggleSFXVolume();
    void ChangeSFXVolume(float volume);
    float GetSFXVolume() const;

    void ChangeMasterVolume(float volume);
    float GetMasterVolume() const;
    void SetMuted(bool muted);
    bool IsMuted() const;
    // What a source plays at for this saved volume: times the master volume, nothing while muted.
    float Audible(float volume) const;

    void addCustomDfxSource(AudioSource* newSfxSource);
    void PlaySFXOnce(const std::string& name, AudioSource* sfxSourceLoop);
    void PlaySFXInLoopForSceneObject(const std::string& name, AudioSource* sfxSourceLoop);
    AudioSource* PlaySFXForSceneObject(const std::string& name, GameObject* target, bool isLoop);
    void StopSfxList();

    void PlayAudio(const std::string& name, bool isLoop);
    // An empty name stops and removes every named source.
    void StopAudio(const std::string& name = "");

    void InitVolume();
    void InitSoundTemplateVolume();
    void SetPauseSource(bool isPaused, AudioSource* source);
    void SetPauseAnySounds(bool isPaused);
    void StopAllSounds();

  private:
    static Routine RemoveSourceWhenFinished(AudioSystem* self, std::string name, Ref<AudioSource> source);
    static const AudioClipSource* Lookup(const std::vector<AudioClipSource>& collection,
                                         const std::string& name);
    AudioSource* AddSource();
    void PruneSources();
    void PlayOnObjectSource(const std::string& name, AudioSource* source, bool isLoop,
                            const std::string& caller);
    // The master volume or mute changed: every source the system knows plays at its new level.
    void FollowMaster();
    static void Error(const std::string& message);
    static void Info(const std::string& message);
};
