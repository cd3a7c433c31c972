#pragma once
#include <memory>
#include <string>
#include <vector>

// The mixer: opened on first use on SDL's audio driver (none in batch mode). Every voice gets a
// channel of its own, and channels are added when all are taken. Without a device every call is
// a no-op and the voices keep their state by themselves, so the game runs the same silently.
class SoundDevice {
  public:
    static SoundDevice& Instance();

    bool IsOpen();
    // Starts the file on a free channel; -1 when there is no device or the file does not decode.
    int Play(const std::string& path, bool loop, float gain);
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

    bool tried = false;
    bool open = false;
    std::unique_ptr<Samples> samples;
    std::vector<bool> taken;
};
