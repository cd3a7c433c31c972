#pragma once
#include <memory>
#include <string>
#include <vector>

// The mixer: opened on first use on SDL's audio driver (none in batch and headless runs). Every
// voice gets a channel of its own, and channels are added when all are taken. Music (the files under
// music/) is not decoded up front but streamed, one track at a time, so starting a track costs the
// frame almost nothing. Without a device every call is a no-op and the voices keep their state by
// themselves, so the game runs the same silently.
class SoundDevice {
  public:
    static SoundDevice& Instance();

    bool IsOpen();
    // Starts the file on a free channel (a music file on the music stream, replacing the track that
    // streams); -1 when there is no device or the file does not decode.
    int Play(const std::string& path, bool loop, float gain);
    // Decodes a sound effect now, so that its first play does not; music is left to stream.
    void Preload(const std::string& path);
    static bool IsStreamed(const std::string& path);
    // What the music stream is doing (nothing without a device).
    bool MusicPlaying() const;
    bool MusicPaused() const;
    void Halt(int channel);
    void Pause(int channel);
    void Resume(int channel);
    void SetGain(int channel, float gain);
    // Stops every channel, frees the decoded samples and closes the device.
    void Shutdown();

  private:
    struct Samples; // the decoded files, kept by the mixer
    SoundDevice();
    ~SoundDevice();
    bool Open();
    int FreeChannel();
    int Stream(const std::string& path, bool loop, float gain);
    bool IsMusic(int channel) const { return channel >= MUSIC_HANDLES; }
    void StopMusic();

    // Handles of the music stream count up from here, one per track started, so that a voice whose
    // track was replaced cannot stop or pause its successor.
    static constexpr int MUSIC_HANDLES = 1 << 20;
    struct Track;
    std::unique_ptr<Track> music;
    int musicHandle = MUSIC_HANDLES - 1;

    bool tried = false;
    bool open = false;
    std::unique_ptr<Samples> samples;
    std::vector<bool> taken;
};
