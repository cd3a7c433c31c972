#pragma once
#include <string>
#include <unordered_map>
#include <vector>

struct Mix_Chunk;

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
    SoundDevice() = default;
    bool Open();
    Mix_Chunk* Decode(const std::string& path);
    int FreeChannel();

    bool tried = false;
    bool open = false;
    std::unordered_map<std::string, Mix_Chunk*> chunks; // null: the file did not decode
    std::vector<bool> taken;
};
