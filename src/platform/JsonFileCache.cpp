/*
 * Keeps parsed JSON files in a map keyed by path, guarded by one mutex that is not held while a
 * file is read.
 */
#include "platform/JsonFileCache.h"

#include <fstream>
#include <mutex>
#include <unordered_map>

namespace {
std::mutex mutex;
std::unordered_map<std::string, std::shared_ptr<const nlohmann::json>>& Files() {
    static std::unordered_map<std::string, std::shared_ptr<const nlohmann::json>> files;
    return files;
}
} // namespace

std::shared_ptr<const nlohmann::json> JsonFileCache::Get(const std::string& path) {
    {
        std::lock_guard lock(mutex);
        if (auto it = Files().find(path); it != Files().end()) return it->second;
    }
    // Parsed without the lock: two threads asking at once parse twice and the first one stays.
    std::ifstream in(path, std::ios::binary);
    // Not remembered, so a later call tries the file again.
    if (!in) return nullptr;
    auto parsed = std::make_shared<const nlohmann::json>(nlohmann::json::parse(in, nullptr, false));
    std::lock_guard lock(mutex);
    // emplace keeps an entry that is already there, so both threads receive the same object.
    return Files().emplace(path, std::move(parsed)).first->second;
}

void JsonFileCache::Clear() {
    std::lock_guard lock(mutex);
    // Callers still holding a pointer keep their document alive.
    Files().clear();
}
