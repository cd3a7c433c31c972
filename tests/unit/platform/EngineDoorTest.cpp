/*
 * Runs the check-layering script as a child process and judges it by its exit status and printed
 * text. The trees it checks are written into temporary directories, and the last test passes no
 * root so that the script picks its own. A failing case lays one extra file over a tree that
 * passes alone, so whatever gets reported must come from that file. Status 0 stands for a tree
 * that keeps the rules and 1 for one that breaks them.
 */
#include "BuildSettings.h"
#include "support/TempDir.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>
#include <utility>
#include <vector>

// scripts/check-layering keeps the libraries behind the engine: run on small source trees made here,
// and on the real one.
namespace {

namespace fs = std::filesystem;

// The -1 default stays when the pipe cannot be opened, so that failure is never mistaken for the
// script's own 0 or 1.
struct Outcome {
    int status = -1;
    std::string output;
};

// An empty root adds no argument to the command line, which is how the last test asks for the
// script's default tree.
Outcome CheckLayering(const std::string& root) {
    // parent_path() drops the last path component: /repo/assets leads to
    // /repo/scripts/check-layering. A trailing slash on the assets directory would make it drop
    // nothing but the slash.
    const fs::path script = fs::path(ZORVANTIS_ASSETS_DIR).parent_path() / "scripts" / "check-layering";
    Outcome out;
    FILE* pipe = popen(("'" + script.string() + "' " + root + " 2>&1").c_str(), "r");
    if (pipe == nullptr) return out;
    char buffer[4096];
    // Reads until end of file before pclose, because a child that still has output to write would
    // block on a full pipe or die on a closed one.
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        out.output.append(buffer, n);
    const int status = pclose(pipe);
    // pclose returns a wait status, not the exit code, so the code has to be unpacked; a script
    // ended by a signal counts as -1.
    out.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return out;
}

using Files = std::vector<std::pair<std::string, std::string>>;

// A tree that keeps to the door: the public header hides its handles, the internal one names them.
const Files kClean = {
    {"platform/Renderer.h", "#pragma once\n// Wraps an SDL_Renderer; see RendererInternal.h.\n"
                            "/* SDL_Texture handles live\n   in b2World-free code */\nclass Renderer {\n"
                            "    struct Device;\n};\n"},
    {"platform/RendererInternal.h", "#pragma once\n#include <SDL.h>\n#include \"platform/Renderer.h\"\n"
                                    "struct Renderer::Device { SDL_Renderer* renderer; };\n"},
    {"platform/Renderer.cpp", "#include \"platform/RendererInternal.h\"\n"},
    {"gameplay/Hud.cpp", "#include \"platform/Renderer.h\"\n"},
};

// May be called again on the same root: new paths are added and a repeated path is overwritten.
// Directories come first because ofstream does not create them.
void Write(const TempDir& root, const Files& files) {
    for (const auto& [path, text] : files) {
        fs::create_directories((root.Path() / path).parent_path());
        std::ofstream(root.Path() / path) << text;
    }
}

size_t Complaints(const std::string& output) {
    size_t count = 0;
    for (size_t at = output.find("layering: "); at != std::string::npos;
         at = output.find("layering: ", at + 1))
        ++count;
    return count;
}

struct Case {
    const char* name;
    Files added;
    const char* complaint; // the offending line, as the check prints it
};

TEST(EngineDoor, CleanTreePasses) {
    TempDir root;
    Write(root, kClean);
    const Outcome out = CheckLayering(root.String());
    EXPECT_EQ(out.status, 0) << out.output;
}

TEST(EngineDoor, EveryWayThroughTheDoorFails) {
    const Case cases[] = {
        {"a library handle in a public header",
         {{"platform/Sprite.h", "struct Sprite { SDL_Texture* t; };\n"}},
         "platform/Sprite.h:1:struct Sprite { SDL_Texture* t; };"},
        {"a forward declaration of a physics type",
         {{"platform/Body.h", "#pragma once\n// the body\nclass b2Body;\n"}},
         "platform/Body.h:3:class b2Body;"},
        {"code after a closed block comment",
         {{"platform/Sound.h", "/* mixer */ struct Mix_Chunk;\n"}},
         "platform/Sound.h:1:/* mixer */ struct Mix_Chunk;"},
        {"a library header in a public header",
         {{"platform/Net.h", "#include <curl/curl.h>\n"}},
         "platform/Net.h:1:#include <curl/curl.h>"},
        {"a public header that passes an internal one on",
         {{"platform/Canvas.h", "#include \"platform/RendererInternal.h\"\n"}},
         "platform/Canvas.h:1:#include \"platform/RendererInternal.h\""},
        {"game code reaching an internal header",
         {{"gameplay/Boss.cpp", "#include \"platform/RendererInternal.h\"\n"}},
         "gameplay/Boss.cpp:1:#include \"platform/RendererInternal.h\""},
        {"game code reaching a library",
         {{"gameplay/Save.cpp", "#include <sqlite3.h>\n"}},
         "gameplay/Save.cpp:1:#include <sqlite3.h>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir root;
        Write(root, kClean);
        // Laid over the clean files, so includes of RendererInternal.h point at a file that
        // exists.
        Write(root, c.added);
        const Outcome out = CheckLayering(root.String());
        EXPECT_EQ(out.status, 1) << out.output;
        EXPECT_NE(out.output.find(root.String() + "/" + c.complaint), std::string::npos) << out.output;
        // Catches a script that finds the right line but also blames one of the clean files.
        EXPECT_EQ(Complaints(out.output), 1u) << "only the added line is blamed\n" << out.output;
    }
}

// The game's own tree: every engine header it may include is free of library types.
TEST(EngineDoor, TheGameKeepsToIt) {
    const Outcome out = CheckLayering("");
    EXPECT_EQ(out.status, 0) << out.output;
}

} // namespace
