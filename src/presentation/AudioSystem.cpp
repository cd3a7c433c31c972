/*
 * Plays music and effects by name and keeps their volumes in the save store. A request looks its
 * name up in a collection, then plays the clip on the music source, the main effects source, an
 * object's source or one made for that name. Sources are held through Ref, which turns empty once
 * the source is gone, so each use tests it first. OnCreated has to run before the rest, since it
 * makes the two main sources. The store keeps volumes as they were set, and Audible turns them
 * into what a source gets.
 */
#include "presentation/AudioSystem.h"

#include "foundation/DebugSystem.h"
#include "foundation/SceneObjectNamesEnum.h"
#include "persistence/SaveSystem.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/SceneManager.h"

#include <algorithm>

namespace {
// Exists for the effect of its initializer, which registers the type and the two collections as
// its named fields. The sources are not fields, because OnCreated makes them.
const auto reg = ComponentType<AudioSystem>("AudioSystem")
                     .Field("musicSoundCollection", &AudioSystem::musicSoundCollection)
                     .Field("sfxSoundCollection", &AudioSystem::sfxSoundCollection);

constexpr const char* CONTEXT = "AudioSystem";
constexpr float DEFAULT_VOLUME = 1.0f;
} // namespace

void AudioSystem::Error(const std::string& message) {
    DebugSystem::Instance().Error(message, CONTEXT);
}

void AudioSystem::Info(const std::string& message) {
    DebugSystem::Instance().Log(message);
}

void AudioSystem::OnCreated() {
    // An empty Instance means that no earlier system is left, so this one takes over. A copy
    // returns before it makes sources or touches the saved volumes.
    if (Instance && Instance.get() != this) {
        SceneManager::Instance().Destroy(gameObject());
        return;
    }
    Instance = this;
    SceneManager::Instance().KeepAcrossScenes(gameObject());
    musicSource = AddSource();
    sfxSource = AddSource();
    // Comes after both sources exist. Without them the volumes would only be saved again and two
    // errors logged.
    InitVolume();
}

AudioSource* AudioSystem::AddSource() {
    auto* source = gameObject().AddComponent<AudioSource>();
    // Sources of the system only play when asked, also after the object is shown again.
    source->playOnStart = false;
    return source;
}

// Returns the first record of that name, so a later duplicate is not reached. The pointer leads
// into the collection and holds only while that vector is unchanged. A record that is found may
// still carry a null clip, if its file was missing.
const AudioClipSource* AudioSystem::Lookup(const std::vector<AudioClipSource>& collection,
                                           const std::string& name) {
    auto it = std::find_if(collection.begin(), collection.end(),
                           [&name](const AudioClipSource& s) { return s.name == name; });
    return it == collection.end() ? nullptr : &*it;
}

void AudioSystem::PruneSources() {
    std::erase_if(sfxSourcesList, [](const Ref<AudioSource>& s) { return !s; });
}

// Music.

void AudioSystem::PlayMusic(const std::string& name) {
    // Stops before the lookup, so an unknown name leaves silence, not the previous music.
    StopMusic();
    const AudioClipSource* sound = Lookup(musicSoundCollection, name);
    if (!musicSource) {
        Error("PlayMusic() Music source is missing, cannot play: " + name);
        return;
    }
    if (!sound) {
        Error("PlayMusic(). Not Found in collection: " + name);
        return;
    }
    musicSource->SetClip(sound->clip);
    musicSource->SetLoop(true);
    musicSource->Play();
    currentMusicSource = musicSource;
}

void AudioSystem::StopMusic() {
    // currentMusicSource is set only once PlayMusic has started a clip, so a second stop does
    // nothing. musicSource stays for the next track.
    if (!currentMusicSource) return;
    currentMusicSource->Stop();
    currentMusicSource.reset();
}

void AudioSystem::SetPauseMusic(bool isPaused) {
    // Recorded even when there is no source, so TogglePauseMusic keeps alternating.
    isPausedMusic = isPaused;
    if (!musicSource) return;
    if (isPaused)
        musicSource->Pause();
    else
        musicSource->UnPause();
}

void AudioSystem::TogglePauseMusic() {
    SetPauseMusic(!isPausedMusic);
}

void AudioSystem::ToggleMusicVolume() {
    // This is the source's own mute flag. It is neither saved nor seen by IsMuted.
    if (musicSource) musicSource->SetMute(!musicSource->mute());
}

void AudioSystem::ChangeMusicVolume(float volume) {
    // Stores the plain volume, and only the source gets the scaled one. With a volume of 0.8 and a
    // master of 0.5 the store keeps 0.8 and the source plays at 0.4. Storing 0.4 would apply the
    // master again at the next InitVolume.
    SaveSystem::Instance().SaveData(SaveSystem::MUSIC_VOLUME_KEY, volume);
    if (!musicSource) {
        Error("ChangeMusicVolume() Music source is missing; the volume is saved only");
        return;
    }
    musicSource->SetVolume(Audible(volume));
}

float AudioSystem::GetMusicVolume() const {
    return SaveSystem::Instance().LoadData(SaveSystem::MUSIC_VOLUME_KEY, DEFAULT_VOLUME);
}

// Effects on the main source.

void AudioSystem::PlaySFX(const std::string& name) {
    const AudioClipSource* sound = Lookup(sfxSoundCollection, name);
    if (!sfxSource) {
        Error("PlaySFX() SFX source is missing, cannot play: " + name);
        return;
    }
    if (!sound) {
        Error("PlaySFX() Sound SFX Not Found in collection:" + name);
        return;
    }
    sfxSource->PlayOneShot(sound->clip);
}

// Leaves the given source's volume alone and does not add it to sfxSourcesList. An unknown name is
// only logged here, not reported as an error.
void AudioSystem::PlaySFX(const std::string& name, AudioSource* source) {
    const AudioClipSource* sound = Lookup(sfxSoundCollection, name);
    if (!sound) {
        Info("Sound SFX Not Found in collection:" + name);
        return;
    }
    if (!source) {
        Error("PlaySFX() The given sound source is missing, cannot play: " + name);
        return;
    }
    source->PlayOneShot(sound->clip);
}

void AudioSystem::PlaySFXOnce(const std::string& name) {
    const AudioClipSource* sound = Lookup(sfxSoundCollection, name);
    if (!sound) {
        Error("PlaySFXOnce() Sound SFX Not Found in collection:" + name);
        return;
    }
    // Asks about the source, not the name, so a different sound playing there also makes this
    // request drop.
    if (!sfxSource || sfxSource->IsPlaying()) return;
    sfxSource->PlayOneShot(sound->clip);
}

void AudioSystem::PlaySFXInLoop(const std::string& name) {
    // The main source loops one clip at a time, so the old loop ends here, even if the new name
    // turns out to be unknown.
    StopSFXInLoop();
    const AudioClipSource* sound = Lookup(sfxSoundCollection, name);
    if (!sfxSource) {
        Error("PlaySFXInLoop() SFX source is missing, cannot play: " + name);
        return;
    }
    if (!sound) {
        Error("PlaySFXInLoop() Sound SFX Not Found in collection: " + name);
        return;
    }
    sfxSource->SetClip(sound->clip);
    sfxSource->SetLoop(true);
    sfxSource->Play();
}

void AudioSystem::StopSFXInLoop() {
    if (sfxSource) sfxSource->Stop();
}

void AudioSystem::PlayAudioClipOnce(const std::shared_ptr<const AudioClip>& clip) {
    if (!clip || !sfxSource) {
        Error("PlayAudioClipOnce() Sound SFX Clip is null");
        return;
    }
    sfxSource->PlayOneShot(clip);
}

void AudioSystem::SetPauseSfx(bool isPaused) {
    isPausedSfx = isPaused;
    PruneSources();
    // Tested here because SetPauseSource reports a null source as an error.
    if (sfxSource) SetPauseSource(isPaused, sfxSource.get());
    for (const Ref<AudioSource>& source : sfxSourcesList)
        if (source) SetPauseSource(isPaused, source.get());
}

void AudioSystem::TogglePauseSFX() {
    SetPauseSfx(!isPausedSfx);
}

void AudioSystem::ToggleSFXVolume() {
    if (sfxSource) sfxSource->SetMute(!sfxSource->mute());
    PruneSources();
    for (const Ref<AudioSource>& source : sfxSourcesList)
        if (source) source->SetMute(!source->mute());
}

void AudioSystem::ChangeSFXVolume(float volume) {
    SaveSystem::Instance().SaveData(SaveSystem::SFX_VOLUME_KEY, volume);
    if (!sfxSource) {
        Error("ChangeSFXVolume() SFX source is missing; the volume is saved only");
        return;
    }
    sfxSource->SetVolume(Audible(volume));
}

float AudioSystem::GetSFXVolume() const {
    return SaveSystem::Instance().LoadData(SaveSystem::SFX_VOLUME_KEY, DEFAULT_VOLUME);
}

// Per-object effect sources.

void AudioSystem::addCustomDfxSource(AudioSource* newSfxSource) {
    if (!newSfxSource) return;
    // The main source's volume has already been through Audible, so it is copied as it is. Scaling
    // it again would count the master volume twice.
    if (sfxSource) newSfxSource->SetVolume(sfxSource->volume());
    PruneSources();
    // Each source is listed once. Listed twice, it would have its mute flag flipped twice by
    // ToggleSFXVolume and end up unchanged.
    if (std::find(sfxSourcesList.begin(), sfxSourcesList.end(), newSfxSource) == sfxSourcesList.end())
        sfxSourcesList.emplace_back(newSfxSource);
}

// A null source is ignored without a message. `caller` only puts the public method's name into the
// error text.
void AudioSystem::PlayOnObjectSource(const std::string& name, AudioSource* source, bool isLoop,
                                     const std::string& caller) {
    if (!source) return;
    const AudioClipSource* sound = Lookup(sfxSoundCollection, name);
    if (!sound) {
        Error(caller + "() Sound Not Found:" + name);
        return;
    }
    // Done before Play, so the clip starts at the effects volume and later pauses, stops and
    // master changes reach this source.
    addCustomDfxSource(source);
    source->SetClip(sound->clip);
    source->SetLoop(isLoop);
    source->Play();
}

void AudioSystem::PlaySFXOnce(const std::string& name, AudioSource* sfxSourceLoop) {
    PlayOnObjectSource(name, sfxSourceLoop, false, "PlaySFXOnce");
}

void AudioSystem::PlaySFXInLoopForSceneObject(const std::string& name, AudioSource* sfxSourceLoop) {
    PlayOnObjectSource(name, sfxSourceLoop, true, "PlaySFXInLoopForSceneObject");
}

// Reuses the target's AudioSource if it has one, replacing the clip set there, and returns null
// when nothing was started. The source is not added to sfxSourcesList.
AudioSource* AudioSystem::PlaySFXForSceneObject(const std::string& name, GameObject* target, bool isLoop) {
    if (!target) {
        Error("PlaySFXForSceneObject() No scene object was given to play: " + name);
        return nullptr;
    }
    const AudioClipSource* sound = Lookup(sfxSoundCollection, name);
    if (!sound) {
        Info("Sound Not Found:" + name);
        return nullptr;
    }
    AudioSource* source = target->GetComponent<AudioSource>();
    if (!source) source = target->AddComponent<AudioSource>();
    source->SetVolume(sfxSource ? sfxSource->volume() : DEFAULT_VOLUME);
    source->SetClip(sound->clip);
    source->SetLoop(isLoop);
    source->spatialBlend = 0.2f;
    source->playOnStart = false;
    source->rolloffMode = AudioRolloffMode::Linear;
    source->maxDistance = 4;
    source->minDistance = 0;
    source->Play();
    return source;
}

void AudioSystem::StopSfxList() {
    PruneSources();
    for (const Ref<AudioSource>& source : sfxSourcesList)
        if (source) source->Stop();
}

// Named dedicated sources.

void AudioSystem::PlayAudio(const std::string& name, bool isLoop) {
    // A name still in the map is ignored, so repeated calls do not pile up sources. A looping
    // entry stays until StopAudio removes it.
    if (AudioSourceDictionary.contains(name)) return;
    const AudioClipSource* sound = Lookup(sfxSoundCollection, name);
    if (!sound) {
        Error("PlayAudio() SFX Not Found in collection: " + name);
        return;
    }
    AudioSource* source = AddSource();
    source->SetVolume(Audible(1.0f));
    source->SetClip(sound->clip);
    source->SetLoop(isLoop);
    source->Play();
    AudioSourceDictionary[name] = source;
    if (!isLoop) StartRoutine(RemoveSourceWhenFinished(this, name, source));
}

// The name is taken by value because the coroutine goes on after PlayAudio has returned, when a
// reference to the caller's string could dangle. The Ref is tested again each frame, since the
// source may be destroyed during the wait.
Routine AudioSystem::RemoveSourceWhenFinished(AudioSystem* self, std::string name, Ref<AudioSource> source) {
    if (!source) co_return;
    while (source && source->IsPlaying())
        co_await NextFrame{};
    // Frees the name, so that PlayAudio accepts it again.
    self->AudioSourceDictionary.erase(name);
    if (source) SceneManager::Instance().Destroy(*source);
}

void AudioSystem::StopAudio(const std::string& name) {
    auto destroy = [](const Ref<AudioSource>& source) {
        if (!source) return;
        source->Stop();
        SceneManager::Instance().Destroy(*source);
    };
    if (name.empty()) {
        for (const auto& [key, source] : AudioSourceDictionary)
            destroy(source);
        // Cleared after the loop, because erasing an entry inside it would invalidate the loop's
        // iterator.
        AudioSourceDictionary.clear();
        return;
    }
    if (auto it = AudioSourceDictionary.find(name); it != AudioSourceDictionary.end()) {
        // Comes before the erase, which ends the life of the Ref that `it` leads to.
        destroy(it->second);
        AudioSourceDictionary.erase(it);
    }
}

// The whole system.

void AudioSystem::InitVolume() {
    // Setting a volume to its loaded value passes it through Audible to the source again. It also
    // writes the default of 1 to the store when nothing was saved yet.
    ChangeMusicVolume(GetMusicVolume());
    ChangeSFXVolume(GetSFXVolume());
}

void AudioSystem::ChangeMasterVolume(float volume) {
    // Saved first, because FollowMaster reads the master volume back from the store. A value of
    // 1.5 is stored as 1.
    SaveSystem::Instance().SaveData(MASTER_VOLUME_KEY, std::clamp(volume, 0.0f, 1.0f));
    FollowMaster();
}

float AudioSystem::GetMasterVolume() const {
    // Clamped on reading too, so a stored value outside 0 to 1 cannot raise or invert a source's
    // volume.
    return std::clamp(SaveSystem::Instance().LoadData(MASTER_VOLUME_KEY, DEFAULT_VOLUME), 0.0f, 1.0f);
}

void AudioSystem::SetMuted(bool muted) {
    SaveSystem::Instance().SaveData(MUTED_KEY, muted);
    FollowMaster();
}

void AudioSystem::FollowMaster() {
    InitVolume();
    // Effects on objects' own sources and the named sources keep their volume through the effects
    // slider, but not through the master volume or mute: those silence everything.
    PruneSources();
    for (const Ref<AudioSource>& source : sfxSourcesList)
        if (source) source->SetVolume(Audible(GetSFXVolume()));
    for (const auto& [name, source] : AudioSourceDictionary)
        if (source) source->SetVolume(Audible(1.0f));
}

bool AudioSystem::IsMuted() const {
    return SaveSystem::Instance().LoadData(MUTED_KEY, false);
}

float AudioSystem::Audible(float volume) const {
    return IsMuted() ? 0.0f : volume * GetMasterVolume();
}

// Reaches sources by their objects' tags, whether or not they are in sfxSourcesList. It sets only
// the objects found at the time of the call, and skips those without an AudioSource.
void AudioSystem::InitSoundTemplateVolume() {
    const float volume = Audible(GetSFXVolume());
    for (const char* tag : {TagsEnum::ENEMY, TagsEnum::SOUND_TREE})
        for (GameObject* object : SceneManager::Instance().FindAllWithTag(tag))
            if (auto* source = object->GetComponent<AudioSource>()) source->SetVolume(volume);
}

void AudioSystem::SetPauseSource(bool isPaused, AudioSource* source) {
    if (!source) {
        Error(std::string("SetPauseSource() Sound source is missing, cannot ") +
              (isPaused ? "pause" : "resume"));
        return;
    }
    if (isPaused)
        source->Pause();
    else
        source->UnPause();
}

void AudioSystem::SetPauseAnySounds(bool isPaused) {
    SetPauseSource(isPaused, musicSource.get());
    SetPauseSource(isPaused, sfxSource.get());
    // Named sources are removed, not paused, and that on resuming as well, so they have to be
    // started again with PlayAudio.
    StopAudio();
    for (const char* tag : {TagsEnum::ENEMY, TagsEnum::SOUND_TREE})
        for (GameObject* object : SceneManager::Instance().FindAllWithTag(tag))
            if (auto* source = object->GetComponent<AudioSource>()) SetPauseSource(isPaused, source);
}

// Covers the music, the main effects source and the listed object sources. Named sources end
// through StopAudio.
void AudioSystem::StopAllSounds() {
    StopMusic();
    StopSFXInLoop();
    StopSfxList();
}
