#pragma once
#include <memory>
#include <string>

// A sound clip from the assets. Its length is read from the file header, so that a run without an
// audio device still knows when a sound ends; the samples are decoded on first play.
class AudioClip {
  public:
    AudioClip(std::string name, std::string path, double lengthSeconds)
        : clipName(std::move(name)), filePath(std::move(path)), seconds(lengthSeconds) {}

    // A bare name is looked for as sounds/<name>.wav, music/<name>.ogg, voice/<name>.ogg and
    // voice/<name>.wav; a name with an extension is a path under the assets folder. Each name is
    // loaded once and kept; a missing or unreadable file gives null and one error.
    static std::shared_ptr<const AudioClip> Find(const std::string& name);
    static void ClearCache();

    const std::string& name() const { return clipName; }
    const std::string& path() const { return filePath; }
    double length() const { return seconds; }

  private:
    std::string clipName;
    std::string filePath;
    double seconds;
};
