#pragma once
#include "platform/Application.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Runs the game: opens the window (or the offscreen frame), then each frame feeds input, steps
// the scenes and draws them, until the window closes, the game quits or the frame budget ends.
class GameLoop {
  public:
    struct Options {
        Application::Mode mode = Application::Mode::Windowed;
        int width = 1280, height = 720;
        std::string title = "Zorvantis";
        int64_t frames = -1; // stop after this many frames; -1 runs until quit
        bool fixedDeltaTime = false;
        std::vector<std::pair<int64_t, std::string>> screenshots; // frame index (from 0) -> PNG path
        std::function<void()> beforeFirstFrame;                   // opens the first scene
        std::function<void(int64_t frame)> beforeFrame;           // scripted input
        std::function<void(bool focused)> onFocusChanged;
        std::string frameTimesPath; // every frame's times as CSV, a summary at exit; empty: none
    };

    // Returns the process exit code: 0, or 1 when the window or a screenshot could not be made.
    static int Run(const Options& options);
    // Answers the display's own keys: F11 and Alt+Enter switch fullscreen (Enter alone still fires),
    // F3 shows the frame times. True when the window-system event was one of them, which the game
    // then never sees.
    static bool HandleDisplayKey(const void* sdlEvent);
};
