/*
 * Tracks one playing sound by timestamps and forwards changes to the mixer channel it holds.
 * Start, Pause and Resume record the clock, and Elapsed and PastEnd derive the position from it,
 * so a channel of -1 makes no difference to the state.
 */
#include "platform/SoundVoice.h"

#include "platform/SoundDevice.h"
#include "platform/Time.h"

#include <utility>

// The source's channel becomes -1, so that its destructor does not halt the sound that moved here.
SoundVoice::SoundVoice(SoundVoice&& other) noexcept
    : current(std::move(other.current)), active(other.active), looping(other.looping), paused(other.paused),
      startedAt(other.startedAt), pausedAt(other.pausedAt), pausedFor(other.pausedFor),
      channel(std::exchange(other.channel, -1)) {
    other.active = false;
}

SoundVoice& SoundVoice::operator=(SoundVoice&& other) noexcept {
    if (this == &other) return *this;
    // Gives back the channel held so far before its number is overwritten.
    Stop();
    current = std::move(other.current);
    active = std::exchange(other.active, false);
    looping = other.looping;
    paused = other.paused;
    startedAt = other.startedAt;
    pausedAt = other.pausedAt;
    pausedFor = other.pausedFor;
    channel = std::exchange(other.channel, -1);
    return *this;
}

void SoundVoice::Start(std::shared_ptr<const AudioClip> clip, bool loop, float gain) {
    Stop();
    if (!clip) return;
    current = std::move(clip);
    active = true;
    looping = loop;
    paused = false;
    startedAt = Time::unscaledTime();
    pausedFor = 0;
    channel = SoundDevice::Instance().Play(current->path(), loop, gain);
}

void SoundVoice::Stop() {
    SoundDevice::Instance().Halt(std::exchange(channel, -1));
    active = false;
    paused = false;
}

void SoundVoice::Pause() {
    if (!active || paused) return;
    paused = true;
    pausedAt = Time::unscaledTime();
    SoundDevice::Instance().Pause(channel);
}

void SoundVoice::Resume() {
    if (!active || !paused) return;
    paused = false;
    pausedFor += Time::unscaledTime() - pausedAt;
    SoundDevice::Instance().Resume(channel);
}

void SoundVoice::SetGain(float gain) {
    SoundDevice::Instance().SetGain(channel, gain);
}

// Started at 10, paused at 12 and resumed at 15, the voice has pausedFor 3 and reads 3 seconds at
// 16. While paused it stands still at the pause time.
double SoundVoice::Elapsed() const {
    if (!active) return 0;
    return (paused ? pausedAt : Time::unscaledTime()) - startedAt - pausedFor;
}

bool SoundVoice::PastEnd() const {
    return active && !looping && Elapsed() >= current->length();
}
