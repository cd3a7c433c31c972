/*
 * Plays one main clip and a list of one-shots through SoundVoice objects, and registers the
 * component's fields for loading by name. Volume and mute meet in Gain, which is given to a voice
 * when it starts and pushed again to the existing voices when either changes. Pause, UnPause and
 * Stop act on the main voice and the one-shots together. Voices that have ended are released once
 * a frame in OnLateFrame, and disabling or destroying the component stops everything.
 */
#include "platform/AudioSource.h"

#include "platform/ComponentRegistry.h"
#include "platform/EngineLog.h"
#include "platform/GameObject.h"

#include <algorithm>

namespace {
// Clip, volume, mute and loop go through their setters, since the members behind them are private
// and a volume or mute change must reach the voices. Setting a clip swaps only the pointer; the
// main voice takes it at the next Play.
const auto reg =
    ComponentType<AudioSource>("AudioSource")
        .Setter<std::string>(
            "clip", [](AudioSource& s, const std::string& name) { s.SetClip(AudioClip::Find(name)); })
        .Setter<float>("volume", [](AudioSource& s, const float& v) { s.SetVolume(v); })
        .Setter<bool>("mute", [](AudioSource& s, const bool& v) { s.SetMute(v); })
        .Setter<bool>("loop", [](AudioSource& s, const bool& v) { s.SetLoop(v); })
        .Field("playOnStart", &AudioSource::playOnStart)
        .Field("spatialBlend", &AudioSource::spatialBlend)
        .Setter<std::string>("rolloffMode",
                             [](AudioSource& s, const std::string& mode) {
                                 // An unknown name is logged and leaves the mode as it was.
                                 if (mode == "Linear")
                                     s.rolloffMode = AudioRolloffMode::Linear;
                                 else if (mode == "Custom")
                                     s.rolloffMode = AudioRolloffMode::Custom;
                                 else if (mode == "Logarithmic")
                                     s.rolloffMode = AudioRolloffMode::Logarithmic;
                                 else
                                     EngineLog::Error(
                                         "AudioSource rolloffMode must be Logarithmic, Linear or "
                                         "Custom, not '" +
                                         mode + "'");
                             })
        .Field("minDistance", &AudioSource::minDistance)
        .Field("maxDistance", &AudioSource::maxDistance);
} // namespace

void AudioSource::SetVolume(float value) {
    sourceVolume = value;
    ApplyGain();
}

void AudioSource::SetMute(bool value) {
    muted = value;
    ApplyGain();
}

// Each one-shot keeps its own scale so that its gain can be worked out again here: volume 0.5 with
// scale 0.8 gives 0.4, and mute gives 0 whatever the scale.
void AudioSource::ApplyGain() {
    mainVoice.SetGain(Gain());
    for (OneShot& shot : oneShots)
        shot.voice.SetGain(Gain(shot.scale));
}

// Play also ends a pause, so one-shots held by Pause are resumed along with it, even when there is
// no clip to start.
void AudioSource::Play() {
    paused = false;
    for (OneShot& shot : oneShots)
        shot.voice.Resume();
    if (!mainClip) {
        EngineLog::Warning("AudioSource on '" + gameObject().name + "' has no clip to play");
        mainVoice.Stop();
        return;
    }
    // The loop flag is read only here, which is why SetLoop waits for the next Play.
    mainVoice.Start(mainClip, looping, Gain());
}

void AudioSource::Stop() {
    paused = false;
    mainVoice.Stop();
    oneShots.clear();
}

void AudioSource::Pause() {
    paused = true;
    mainVoice.Pause();
    for (OneShot& shot : oneShots)
        shot.voice.Pause();
}

void AudioSource::UnPause() {
    paused = false;
    mainVoice.Resume();
    for (OneShot& shot : oneShots)
        shot.voice.Resume();
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
    if (!clip) {
        EngineLog::Warning("AudioSource on '" + gameObject().name + "' was given no clip for a one-shot");
        return;
    }
    // Clearing ended shots first keeps the list from growing when many are fired within one frame.
    DropFinishedOneShots();
    // The entry goes into the list before its voice starts, so Start acts on the stored voice and
    // not on a temporary that is then moved.
    oneShots.push_back({SoundVoice{}, volumeScale});
    // One-shots never loop. The paused flag is left alone, so IsPaused can be true while this shot
    // sounds; a later Pause holds it like the others.
    oneShots.back().voice.Start(std::move(clip), false, Gain(volumeScale));
}

bool AudioSource::IsPlaying() const {
    return mainVoice.IsPlaying() || std::any_of(oneShots.begin(), oneShots.end(),
                                                [](const OneShot& s) { return s.voice.IsPlaying(); });
}

void AudioSource::DropFinishedOneShots() {
    std::erase_if(oneShots, [](const OneShot& s) { return s.voice.IsFinished(); });
}

// Runs at every enabling, not just the first: OnDisabled has stopped the source, so the clip
// starts from its beginning again.
void AudioSource::OnEnabled() {
    if (playOnStart && mainClip) Play();
}

void AudioSource::OnLateFrame() {
    // Ended voices hand their channels back to the mixer.
    if (mainVoice.IsFinished()) mainVoice.Stop();
    // Erasing the entry destroys its SoundVoice, so the one-shots need no Stop call of their own.
    DropFinishedOneShots();
}

void AudioSource::OnDisabled() {
    Stop();
}

void AudioSource::OnDestroyed() {
    Stop();
}
