/*
 * Holds one folder string for the whole process, filled in on the first read unless a caller has
 * set it before.
 */
#include "platform/DataFolder.h"

#include "platform/EngineLog.h"

#include <SDL.h>
#include <filesystem>

namespace {
std::string& Folder() {
    static std::string folder;
    return folder;
}
} // namespace

const std::string& DataFolder::Path() {
    std::string& folder = Folder();
    if (folder.empty()) {
        if (char* pref = SDL_GetPrefPath("Zorvantis", "Zorvantis")) {
            folder = pref;
            SDL_free(pref);
            // The size test keeps a bare "/" from being emptied, which would read as not yet set;
            // "/a/b/" becomes "/a/b".
            while (folder.size() > 1 && folder.back() == '/')
                folder.pop_back();
        } else {
            folder = std::filesystem::temp_directory_path() / "zorvantis";
        }
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
    }
    return folder;
}

void DataFolder::Set(const std::string& path) {
    Folder() = path;
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    if (ec) EngineLog::Error("Cannot create the data folder " + path + ": " + ec.message());
}
