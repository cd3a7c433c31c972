#pragma once

struct WindowPlacement;

// The player's display choices (fullscreen, the window's place and size, the frame-time readout) kept
// in the save store: read once before the window opens, written whenever one of them changes.
class DisplaySettings {
  public:
    static constexpr const char* FULLSCREEN_KEY = "DisplayFullscreen";
    static constexpr const char* FRAME_TIMES_KEY = "DisplayFrameTimes";
    static constexpr const char* WINDOW_X_KEY = "WindowX";
    static constexpr const char* WINDOW_Y_KEY = "WindowY";
    static constexpr const char* WINDOW_WIDTH_KEY = "WindowWidth";
    static constexpr const char* WINDOW_HEIGHT_KEY = "WindowHeight";
    // The smallest window worth restoring; a smaller saved size is ignored.
    static constexpr int MIN_WINDOW_SIDE = 320;

    // Applies the saved choices to the display and saves every later change there.
    static void Restore();
    static void Save();
    // The size the window opens at: the saved one; width and height stay as they are when none is saved.
    static void SavedWindowSize(int& width, int& height);
};
