#include "platform/Sound.h"

#include "platform/Assets.h"
#include "platform/EngineLog.h"
#include "platform/SoundDevice.h"
#include "platform/SoundFile.h"

#include <filesystem>
#include <map>

namespace {
std::map<std::string, std::shared_ptr<const AudioClip>>& Cache() {
    static std::map<std::string, std::shared_ptr<const AudioClip>> cache;
    return cache;
}

std::vector<std::string> Candidates(const std::string& name) {
    if (std::filesystem::path(name).has_extension()) return {name};
    return {"sounds/" + name + ".wav", "music/" + name + ".ogg", "voice/" + name + ".ogg",
            "voice/" + name + ".wav"};
}
} // namespace

std::shared_ptr<const AudioClip> AudioClip::Find(const std::string& name) {
    auto& cache = Cache();
    // Tests and tools switch the assets folder, so the folder is part of the key.
    const std::string key = Assets::Root() + "|" + name;
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    std::shared_ptr<const AudioClip> clip;
    bool present = false;
    for (const std::string& relative : Candidates(name)) {
        const std::string path = Assets::Path(relative);
        if (!std::filesystem::is_regular_file(path)) continue;
        present = true;
        if (const auto length = SoundFileLength(path)) {
            clip = std::make_shared<AudioClip>(name, path, *length);
            // Clips are looked up as their scene is read: a sound effect is decoded then, before
            // the scene shows, not on the frame it first plays.
            SoundDevice::Instance().Preload(path);
        } else
            EngineLog::Error("Sound clip '" + name + "' is not a WAV or Ogg Vorbis file: " + path);
        break;
    }
    if (!present) EngineLog::Error("Sound clip '" + name + "' was not found under " + Assets::Root());
    cache.emplace(key, clip);
    return clip;
}

void AudioClip::ClearCache() {
    Cache().clear();
}
