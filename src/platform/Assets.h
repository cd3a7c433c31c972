#pragma once
#include <optional>
#include <string>

// Where the game's data files live (scenes, templates, sprites, sounds, fonts).
class Assets {
  public:
    static const std::string& Root();
    static void SetRoot(const std::string& path);
    static std::string Path(const std::string& relative) { return Root() + "/" + relative; }
    // The whole file, or nothing when it cannot be read.
    static std::optional<std::string> ReadText(const std::string& relative);
};
