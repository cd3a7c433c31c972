// The game executable: reads the developer options, then runs the frame loop.
#include "foundation/DebugSystem.h"
#include "foundation/GameConfigSystem.h"
#include "foundation/SceneFlow.h"
#include "foundation/SceneSystem.h"
#include "foundation/ScenesEnum.h"
#include "gameplay/PauseController.h"
#include "persistence/ProgressSystem.h"
#include "persistence/SaveSystem.h"
#include "platform/Application.h"
#include "platform/Assets.h"
#include "platform/DataFolder.h"
#include "platform/GameLoop.h"
#include "platform/Gamepad.h"
#include "platform/InputTimeline.h"
#include "platform/PreferenceStore.h"
#include "platform/Random.h"
#include "platform/RenderPass.h"
#include "platform/SceneManager.h"
#include "presentation/DisplaySettings.h"

#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>

namespace {

// The text is kept apart from the parser, so a new option or a changed limit, such as levels 1-13,
// has to be edited both here and in main. It goes to standard output, both for --help and after an
// unknown option.
void Usage() {
    std::cout
        << "zorvantis [options]\n"
           "  --headless              draw offscreen (software renderer), no sound, as fast as possible\n"
           "  --batchmode             no window and no drawing at all (dedicated-server mode)\n"
           "  --scene NAME            start in this scene\n"
           "  --frames N              quit after N frames\n"
           "  --fixed-dt              every frame lasts exactly 1/60 s of game time\n"
           "  --seed N                seed the game's random numbers\n"
           "  --data-dir DIR          keep saved data in DIR\n"
           "  --level N               save the game at level N (1-13), the bosses before it beaten and the "
           "story heard\n"
           "  --assets DIR            read game data from DIR\n"
           "  --screenshot F:FILE.png write frame F (from 0) to FILE.png; may be repeated\n"
           "  --size WxH              window or frame size (default 1280x720)\n"
           "  --input FILE.json       play a scripted input timeline (key presses, taps, clicks by frame)\n"
           "  --frame-times FILE.csv  write each frame's logic, physics, drawing and presenting times\n"
           "                          (microseconds) to FILE.csv and print a summary at exit\n"
           "  --log                   print the game's log to standard error and the data folder\n"
           "  --help, -h              print this list and quit\n"
           "Without --data-dir the game keeps its save in the per-user data folder\n"
           "(on Linux ~/.local/share/Zorvantis/Zorvantis/).\n";
}

// Accepts the text only if all of it is one decimal integer that fits long long. from_chars skips
// no spaces and takes no plus sign, and ptr stops at the first unused character, so 12 and -3 pass
// while 12x, +5 and an empty text give nullopt.
std::optional<long long> Number(const std::string& text) {
    long long value = 0;
    const auto* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

} // namespace

// Reads the options, applies the settings that depend on them, installs the loop's hooks and
// returns the result of GameLoop::Run as the exit code. Bad arguments end with 2 and help with 0.
// The seed, asset root and input timeline take effect while parsing; the data folder, level, log
// and start scene wait in locals until parsing is done, so their order on the command line does
// not matter.
int main(int argc, char** argv) {
    GameLoop::Options options;
    options.title = GameConfigSystem::GAME_NAME;
    std::optional<std::string> startScene;
    std::optional<std::string> dataDir;
    bool log = false;
    std::optional<int32_t> startLevel;
    InputTimeline timeline;
    bool hasTimeline = false;
    bool sizeGiven = false;

    // Starts at 1 because argv[0] is the program's own path, used further down to find the assets.
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Takes the next argument and moves i past it, so the loop does not read it again as an
        // option. A branch must call this once per value it needs. The text is not inspected: in
        // --scene --log the scene name becomes --log.
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::cerr << "zorvantis: " << arg << " needs a value\n";
                std::exit(2);
            }
            return argv[++i];
        };
        // Takes text instead of calling value() itself, so that --screenshot and --size can pass
        // it just a part of their argument.
        auto number = [&](const std::string& text) {
            auto n = Number(text);
            if (!n) {
                std::cerr << "zorvantis: " << arg << " expects a number, got '" << text << "'\n";
                std::exit(2);
            }
            return *n;
        };
        if (arg == "--headless")
            options.mode = Application::Mode::Headless;
        else if (arg == "--batchmode")
            options.mode = Application::Mode::Batch;
        else if (arg == "--scene")
            startScene = value();
        else if (arg == "--frames")
            options.frames = number(value());
        else if (arg == "--fixed-dt")
            options.fixedDeltaTime = true;
        else if (arg == "--seed")
            Random::Seed(static_cast<uint64_t>(number(value())));
        else if (arg == "--data-dir")
            dataDir = value();
        else if (arg == "--level") {
            const long long n = number(value());
            // The range is tested while n is still a long long, so a number too big for int32_t is
            // refused here instead of being changed by the cast.
            if (n < 1 || n > 13) {
                std::cerr << "zorvantis: --level expects 1 to 13, got " << n << "\n";
                std::exit(2);
            }
            startLevel = static_cast<int32_t>(n);
        } else if (arg == "--assets")
            Assets::SetRoot(value());
        else if (arg == "--log")
            log = true;
        else if (arg == "--frame-times")
            options.frameTimesPath = value();
        else if (arg == "--input") {
            std::string error;
            if (!timeline.Load(value(), error)) {
                std::cerr << "zorvantis: " << error << "\n";
                return 2;
            }
            hasTimeline = true;
        } else if (arg == "--screenshot") {
            const std::string text = value();
            // Splits at the first colon, so later ones belong to the file name: 5:a:b.png means
            // frame 5 and the file a:b.png.
            const auto colon = text.find(':');
            if (colon == std::string::npos) {
                std::cerr << "zorvantis: --screenshot expects FRAME:FILE.png\n";
                return 2;
            }
            options.screenshots.emplace_back(number(text.substr(0, colon)), text.substr(colon + 1));
        } else if (arg == "--size") {
            const std::string text = value();
            // For 1280x720 the x is at index 4, giving 1280 and 720. A missing side, as in 1280x,
            // leaves an empty text that number() refuses.
            const auto x = text.find('x');
            if (x == std::string::npos) {
                std::cerr << "zorvantis: --size expects WIDTHxHEIGHT\n";
                return 2;
            }
            options.width = static_cast<int>(number(text.substr(0, x)));
            options.height = static_cast<int>(number(text.substr(x + 1)));
            // Remembered so that the window size saved by an earlier run does not replace this
            // one.
            sizeGiven = true;
        } else if (arg == "--help" || arg == "-h") {
            // Quits on the spot, so options after it are not read, while a bad option before it
            // has already ended the run.
            Usage();
            return 0;
        } else {
            std::cerr << "zorvantis: unknown option " << arg << "\n";
            Usage();
            return 2;
        }
    }

    // Tested after parsing, so a root given with --assets counts. The folder beside the executable
    // is tried only when the current root is not a directory, and if that is absent too the root
    // stays unchanged.
    if (!std::filesystem::is_directory(Assets::Root())) {
        // An installed game keeps its data beside the executable.
        const auto beside = std::filesystem::path(argv[0]).parent_path() / "assets";
        if (std::filesystem::is_directory(beside)) Assets::SetRoot(beside.string());
    }
    // Set ahead of the save, log and display steps, so that the log path below is built inside the
    // chosen folder.
    if (dataDir) {
        DataFolder::Set(*dataDir);
        PreferenceStore::Instance().SetDataDirectory(*dataDir);
    }
    if (startLevel) {
        ProgressSystem::Instance().Level.Set(*startLevel);
        // The boss level runs one behind: --level 5 stores 5 and 4, and --level 1 stores 1 and 0.
        ProgressSystem::Instance().SuperBossLevel.Set(*startLevel - 1);
        // A player who got to a level has heard the story, so Play opens the level itself.
        SaveSystem::Instance().SaveData<bool>(SaveSystem::NARRATION_HEARD_KEY, true);
    }
    if (log) DebugSystem::Instance().EnableDeveloperOutput(DataFolder::Path() + "/zorvantis.log");
    // Fullscreen, the window's last place and the frame-time readout, as the player left them; an
    // offscreen run keeps the size it was given, so its frames are the same on every machine.
    DisplaySettings::Restore();
    if (options.mode == Application::Mode::Windowed && !sizeGiven)
        DisplaySettings::SavedWindowSize(options.width, options.height);

    // The hooks capture locals by reference, which holds because Run is called from this function
    // and they are still alive until it returns.
    options.beforeFirstFrame = [&] {
        // Pads only in a window: offscreen runs repeat exactly, whatever is plugged in.
        if (Application::mode() == Application::Mode::Windowed)
            Gamepad::Init((std::filesystem::path(Assets::Root()) / "gamecontrollerdb.txt").string());
        if (startScene) {
            // As if the game had moved there itself, so the cold-start rule stays quiet.
            SceneSystem::Instance().SetScene(*startScene);
            // A name the game does not know was reported; start where a player would.
            if (!SceneManager::Instance().hasPendingLoad())
                SceneManager::Instance().LoadSceneNow(ScenesEnum::LOADING_SCENE);
        } else {
            // Without --scene the game opens on the loading scene, the same one an unknown name
            // falls back to.
            SceneManager::Instance().LoadSceneNow(ScenesEnum::LOADING_SCENE);
        }
    };
    // What each screen leads to, so that the next screen's pictures are ready before it shows.
    RenderPass::SetLikelyNextScenes(LikelyNextScenes);
    // Leaving the window or sending the app to the background pauses play, as the pause button does.
    options.onFocusChanged = [](bool focused) { PauseController::OnApplicationFocus(focused); };
    // Installed only for a scripted run; the timeline gets the frame number, so its input follows
    // frames and not the clock.
    if (hasTimeline) options.beforeFrame = [&timeline](int64_t frame) { timeline.Apply(frame); };
    return GameLoop::Run(options);
}
