#pragma once
#include "platform/ScreenRect.h"

#include <functional>

// Where the window sits on the desktop and how big it is, in the desktop's points.
struct WindowPlacement {
    bool hasPosition = false; // false: let the desktop centre it
    int x = 0, y = 0;
    int width = 0, height = 0; // 0: the size the game was started with
    bool operator==(const WindowPlacement&) const = default;
};

// The player's display choices: fullscreen, the window's place, the frame-time readout. The game
// saves them through the change listener; the window follows them while there is one.
class Display {
  public:
    static bool IsFullscreen();
    static void SetFullscreen(bool on);
    static void ToggleFullscreen();

    static bool IsFrameTimesShown();
    static void SetFrameTimesShown(bool on);
    static void ToggleFrameTimes();

    // The windowed placement (fullscreen leaves it as it was, so leaving fullscreen goes back there).
    static const WindowPlacement& windowPlacement();
    // From the save, before the window opens: no change is reported.
    static void RestoreWindowPlacement(const WindowPlacement& placement);
    // The window was moved or resized: kept, and reported by the next FlushPlacement (a drag moves it
    // every frame, and the save is a database write).
    static void NoteWindowPlacement(const WindowPlacement& placement);
    static void FlushPlacement();

    // Heard after every change of the choices above; the game saves them there.
    static void SetOnChanged(std::function<void()> listener);
    // Back to the defaults, without a listener (tests, between cases).
    static void Reset();

    // Window points to drawn pixels: a high-density screen draws more pixels than the window has points.
    static float PixelsPerPoint(int windowWidth, int outputWidth);

    // The part of a screen of this size where the HUD must stay: inside the display's insets (a notch),
    // and on a screen wider than the widest monitors sold as 21:9 the middle of it, so the HUD does not
    // drift to the far corners of a super-wide one.
    static ScreenRect SafeArea(int screenWidth, int screenHeight);
    // The display's own insets, in pixels (a phone's notch or rounded corners). SDL 2 has no query
    // for them (SDL 3 has), so they stay zero unless a port sets them.
    struct Insets {
        float left = 0, top = 0, right = 0, bottom = 0;
    };
    static void SetInsets(const Insets& insets);
    static constexpr float WIDEST_ASPECT = 2.4f; // 2560x1080 and 3440x1440 are both below it
};
