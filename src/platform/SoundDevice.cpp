/*
 * Plays sounds through SDL_mixer, with effects decoded whole into memory and music streamed from
 * its file. Play opens the device on first use, picks the route by path and returns a number that
 * Halt, Pause, Resume and SetGain take back: a mixer channel for an effect, a much higher handle
 * for a track. The open flag guards those calls, so before a successful open and after Shutdown
 * they do nothing.
 */
#include "platform/SoundDevice.h"

#include "platform/Application.h"
#include "platform/EngineLog.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <unordered_map>

namespace {
constexpr int FIRST_CHANNELS = 32;

// Gain outside 0 to 1 is clamped, then scaled to the mixer's 0 to 128: 0.5 gives 64 and 2.0 gives
// 128.
int MixerVolume(float gain) {
    return static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}
} // namespace

struct SoundDevice::Samples {
    std::unordered_map<std::string, Mix_Chunk*> chunks; // null: the file did not decode

    // A failed decode is stored as null, so later plays of that path return at once and the error
    // is logged once.
    Mix_Chunk* Decode(const std::string& path) {
        if (auto it = chunks.find(path); it != chunks.end()) return it->second;
        Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
        if (!chunk) EngineLog::Error("Sound clip '" + path + "' could not be decoded: " + Mix_GetError());
        chunks.emplace(path, chunk);
        return chunk;
    }

    // Channels play straight from these chunks, so they must be halted first.
    void Free() {
        for (auto& [path, chunk] : chunks)
            if (chunk) Mix_FreeChunk(chunk);
        chunks.clear();
    }
};

struct SoundDevice::Track {
    Mix_Music* stream = nullptr;
    ~Track() {
        if (stream) Mix_FreeMusic(stream);
    }
};

SoundDevice::SoundDevice() : samples(std::make_unique<Samples>()) {}

// Defined here because the unique_ptr members need Samples and Track as complete types.
SoundDevice::~SoundDevice() = default;

SoundDevice& SoundDevice::Instance() {
    // Never destroyed: sound sources still stop their channels while the scenes are torn down at exit.
    static SoundDevice* device = new SoundDevice();
    return *device;
}

// The device is tried once per run: tried stays set after a failure and after Shutdown, so a late
// Play cannot reopen it.
bool SoundDevice::IsOpen() {
    if (!tried) {
        tried = true;
        open = Open();
    }
    return open;
}

bool SoundDevice::Open() {
    // Offscreen runs play as fast as they can; nobody hears them.
    if (Application::mode() != Application::Mode::Windowed) return false;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        EngineLog::Warning(std::string("No audio device, sound stays silent: ") + SDL_GetError());
        return false;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        EngineLog::Warning(std::string("The mixer did not open, sound stays silent: ") + Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    // The index in taken is the mixer's channel number, so its size follows what the mixer really
    // allocated.
    taken.assign(static_cast<size_t>(Mix_AllocateChannels(FIRST_CHANNELS)), false);
    std::atexit([] { SoundDevice::Instance().Shutdown(); });
    return true;
}

// A channel counts as taken until Halt gives it back, even if its sound has ended. With all 32
// taken the mixer is asked for 64 and channel 32 is returned; if it adds none, the result is -1.
int SoundDevice::FreeChannel() {
    auto it = std::find(taken.begin(), taken.end(), false);
    if (it != taken.end()) return static_cast<int>(it - taken.begin());
    const int had = static_cast<int>(taken.size());
    taken.resize(static_cast<size_t>(Mix_AllocateChannels(had * 2)), false);
    return static_cast<int>(taken.size()) > had ? had : -1;
}

bool SoundDevice::IsStreamed(const std::string& path) {
    return path.find("/music/") != std::string::npos || path.starts_with("music/");
}

void SoundDevice::Preload(const std::string& path) {
    if (!IsStreamed(path) && IsOpen()) samples->Decode(path);
}

int SoundDevice::Stream(const std::string& path, bool loop, float gain) {
    StopMusic();
    auto track = std::make_unique<Track>();
    track->stream = Mix_LoadMUS(path.c_str());
    if (!track->stream) {
        EngineLog::Error("Music '" + path + "' could not be opened: " + Mix_GetError());
        return -1;
    }
    Mix_VolumeMusic(MixerVolume(gain));
    if (Mix_PlayMusic(track->stream, loop ? -1 : 0) != 0) return -1;
    music = std::move(track);
    // The first track gets 1 << 20 and the next one more, so older handles no longer match.
    return ++musicHandle;
}

bool SoundDevice::MusicPlaying() const {
    return open && music && Mix_PlayingMusic() != 0;
}

bool SoundDevice::MusicPaused() const {
    return open && music && Mix_PausedMusic() != 0;
}

void SoundDevice::StopMusic() {
    if (!music) return;
    Mix_HaltMusic();
    music.reset();
}

int SoundDevice::Play(const std::string& path, bool loop, float gain) {
    if (!IsOpen()) return -1;
    if (IsStreamed(path)) return Stream(path, loop, gain);
    Mix_Chunk* chunk = samples->Decode(path);
    const int channel = chunk ? FreeChannel() : -1;
    if (channel < 0) return -1;
    Mix_Volume(channel, MixerVolume(gain));
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) return -1;
    // Marked after playback has started, so a failed start leaves the channel free.
    taken[static_cast<size_t>(channel)] = true;
    return channel;
}

void SoundDevice::Halt(int channel) {
    if (IsMusic(channel)) {
        if (open && channel == musicHandle) StopMusic();
        return;
    }
    if (!open || channel < 0 || channel >= static_cast<int>(taken.size())) return;
    Mix_HaltChannel(channel);
    taken[static_cast<size_t>(channel)] = false;
}

void SoundDevice::Pause(int channel) {
    if (IsMusic(channel)) {
        if (open && channel == musicHandle) Mix_PauseMusic();
    } else if (open && channel >= 0) {
        Mix_Pause(channel);
    }
}

void SoundDevice::Resume(int channel) {
    if (IsMusic(channel)) {
        if (open && channel == musicHandle) Mix_ResumeMusic();
    } else if (open && channel >= 0) {
        Mix_Resume(channel);
    }
}

void SoundDevice::SetGain(int channel, float gain) {
    if (IsMusic(channel)) {
        if (open && channel == musicHandle) Mix_VolumeMusic(MixerVolume(gain));
    } else if (open && channel >= 0) {
        Mix_Volume(channel, MixerVolume(gain));
    }
}

void SoundDevice::Shutdown() {
    if (!open) return;
    // Cleared first, so voices that stop later during exit do not touch a closed mixer. Playback
    // is then halted before the samples are freed, and the mixer closes before SDL's audio.
    open = false;
    StopMusic();
    Mix_HaltChannel(-1);
    samples->Free();
    taken.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}
