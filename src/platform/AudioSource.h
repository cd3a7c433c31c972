#pragma once
#include "platform/Component.h"
#include "platform/Sound.h"
#include "platform/SoundVoice.h"

#include <memory>
#include <string>
#include <vector>

enum class AudioRolloffMode { Logarithmic, Linear, Custom };

// A sound source on a scene object: one clip played by Play (looping or not) plus any number of
// overlapping one-shots, all under the source's volume, mute and pause.
class AudioSource : public Component {
  public:
    // Played when the component becomes enabled, if it has a clip.
    bool playOnStart = true;
    // Positional settings, kept for the scene files and callers; the mix itself is flat.
    float spatialBlend = 0;
    AudioRolloffMode rolloffMode = AudioRolloffMode::Logarithmic;
    float minDistance = 1;
    float maxDistance = 500;

    const std::shared_ptr<const AudioClip>& clip() const { return mainClip; }
    void SetClip(std::shared_ptr<const AudioClip> clip) { mainClip = std::move(clip); }
    float volume() const { return sourceVolume; }
    void SetVolume(float value);
    bool mute() const { return muted; }
    void SetMute(bool value);
    bool loop() const { return looping; }
    // Takes effect at the next Play.
    void SetLoop(bool value) { looping = value; }

    // Starts the clip from its beginning; one-shots go on.
    void Play();
    // Stops the clip and every one-shot.
    void Stop();
    void Pause();
    void UnPause();
    // Plays a clip over whatever the source plays; it starts even on a paused source, so that
    // clicks sound in a paused game.
    void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1);

    // True while the clip or a one-shot is audible (not paused, not ended).
    bool IsPlaying() const;
    bool IsPaused() const { return paused; }
    // Seconds since the clip started, paused time not counted (grows past the length when looping).
    double time() const { return mainVoice.Elapsed(); }

    void OnEnabled() override;
    void OnLateFrame() override;
    void OnDisabled() override;
    void OnDestroyed() override;

  private:
    float Gain(float scale = 1) const { return muted ? 0 : sourceVolume * scale; }
    void ApplyGain();
    void DropFinishedOneShots();

    struct OneShot {
        SoundVoice voice;
        float scale;
    };
    std::shared_ptr<const AudioClip> mainClip;
    float sourceVolume = 1;
    bool muted = false;
    bool looping = false;
    bool paused = false;
    SoundVoice mainVoice;
    std::vector<OneShot> oneShots;
};
