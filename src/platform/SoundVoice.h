#pragma once
#include "platform/Sound.h"

#include <memory>

// One sound playing on one mixer channel. Its state follows the engine's unscaled clock, with or
// without a device: it plays from Start until the clip's length has passed (forever when looping),
// and time spent paused does not count.
class SoundVoice {
  public:
    SoundVoice() = default;
    SoundVoice(const SoundVoice&) = delete;
    SoundVoice& operator=(const SoundVoice&) = delete;
    SoundVoice(SoundVoice&& other) noexcept;
    SoundVoice& operator=(SoundVoice&& other) noexcept;
    ~SoundVoice() { Stop(); }

    void Start(std::shared_ptr<const AudioClip> clip, bool loop, float gain);
    void Stop();
    void Pause();
    void Resume();
    void SetGain(float gain);

    bool IsPlaying() const { return active && !paused && !PastEnd(); }
    bool IsPaused() const { return active && paused && !PastEnd(); }
    // Ended or stopped; its channel can go back to the mixer.
    bool IsFinished() const { return !active || PastEnd(); }
    double Elapsed() const;
    const AudioClip* clip() const { return current.get(); }

  private:
    bool PastEnd() const;

    std::shared_ptr<const AudioClip> current;
    bool active = false;
    bool looping = false;
    bool paused = false;
    double startedAt = 0;
    double pausedAt = 0;
    double pausedFor = 0;
    int channel = -1;
};
