/*
 * Finds the sprite names a scene can reach by following names through its JSON files. FolderAt
 * lists, once per root, which sprites, templates and animations exist. Walk reads the scene file,
 * tests each string value it visits against those lists, records sprites and opens the other files
 * named, which it walks the same way. Results are kept per root and scene, so later changes on
 * disk go unnoticed, and the shared tables are guarded by one mutex taken in Of.
 */
#include "platform/SceneSprites.h"

#include "platform/Assets.h"
#include "platform/JsonFileCache.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <set>

namespace {

using nlohmann::json;

struct Folder {
    std::set<std::string> sprites, templates, animations;
    std::map<std::string, std::vector<std::string>> scenes;
};

std::set<std::string> Stems(const std::string& root, const std::string& folder,
                            const std::set<std::string>& extensions) {
    std::set<std::string> stems;
    // With an error code a missing folder yields no entries instead of throwing, so its set is
    // empty. Extensions are compared exactly: "chest_0.png" gives "chest_0", while "chest_0.PNG"
    // is passed over.
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(root + "/" + folder, ec))
        if (extensions.contains(entry.path().extension().string()))
            stems.insert(entry.path().stem().string());
    return stems;
}

Folder& FolderAt(const std::string& root) {
    static std::map<std::string, Folder> folders;
    // The folders are listed only when the root is new. References into a std::map stay valid as
    // other roots are added, so the result can be returned by reference.
    auto [it, made] = folders.try_emplace(root);
    if (made) {
        it->second.sprites = Stems(root, "sprites", {".svg", ".png", ".jpg", ".jpeg"});
        it->second.templates = Stems(root, "templates", {".json"});
        it->second.animations = Stems(root, "animations", {".json"});
    }
    return it->second;
}

struct Walk {
    const std::string& root;
    const Folder& folder;
    std::set<std::string> files; // read already
    std::set<std::string> found;
    std::vector<std::string> order;

    void File(const std::string& relative) {
        // Marked as read before it is opened, which ends the recursion when a template names
        // itself or two templates name each other.
        if (!files.insert(relative).second) return;
        // Templates are kept parsed for the loader, which builds them when the scene comes.
        if (relative.starts_with("templates/")) {
            if (const auto kept = JsonFileCache::Get(root + "/" + relative); kept && !kept->is_discarded())
                Value(*kept);
            return;
        }
        std::ifstream in(root + "/" + relative, std::ios::binary);
        if (!in) return;
        // Parsing without exceptions: a broken file adds no sprites and the walk goes on.
        const json document = json::parse(in, nullptr, false);
        if (!document.is_discarded()) Value(document);
    }
    void Text(const std::string& text) {
        // The tests do not exclude each other: if "Coin" is both a picture and a template, it is
        // recorded and its template is walked too. `found` drops repeats, while `order` keeps the
        // order of first meeting.
        if (folder.sprites.contains(text) && found.insert(text).second) order.push_back(text);
        if (folder.templates.contains(text)) File("templates/" + text + ".json");
        if (folder.animations.contains(text)) File("animations/" + text + ".json");
        if (text.ends_with(".tmj")) File("levels/" + text);
    }
    void Value(const json& value) {
        if (value.is_string()) {
            Text(value.get_ref<const std::string&>());
        } else if (value.is_array()) {
            for (const json& item : value)
                Value(item);
        } else if (value.is_object()) {
            for (const auto& [key, item] : value.items()) {
                // A table with a picture for each level picks one of them at run time: that one is
                // made when it is first drawn, rather than all thirteen before the scene shows.
                if (key.find("ByLevel") != std::string::npos) continue;
                Value(item);
            }
        }
    }
};

} // namespace

std::vector<std::string> SceneSprites::Of(const std::string& scene) {
    return Of(scene, Assets::Root());
}

std::vector<std::string> SceneSprites::Of(const std::string& scene, const std::string& root) {
    static std::mutex mutex;
    std::lock_guard lock(mutex);
    Folder& folder = FolderAt(root);
    // The lock is held through the whole walk, so a second caller for the same scene waits and
    // then finds the stored list. A scene whose file is missing gets an empty list, which is
    // stored as well.
    if (auto it = folder.scenes.find(scene); it != folder.scenes.end()) return it->second;
    Walk walk{root, folder, {}, {}, {}};
    walk.File("scenes/" + scene + ".json");
    return folder.scenes.emplace(scene, std::move(walk.order)).first->second;
}
