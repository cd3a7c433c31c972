/*
 * Holds the data directory, which starts as the build's ZORVANTIS_ASSETS_DIR and can be replaced
 * at run time, and reads whole files beneath it.
 */
#include "platform/Assets.h"

#include "BuildSettings.h"

#include <fstream>
#include <sstream>

namespace {
std::string& RootPath() {
    static std::string root = ZORVANTIS_ASSETS_DIR;
    return root;
}
} // namespace

const std::string& Assets::Root() {
    return RootPath();
}

void Assets::SetRoot(const std::string& path) {
    RootPath() = path;
}

std::optional<std::string> Assets::ReadText(const std::string& relative) {
    // Binary mode keeps line endings as stored. An empty file gives an empty string, not nullopt.
    std::ifstream in(Path(relative), std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}
