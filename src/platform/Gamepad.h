#pragma once
#include <string>

// The buttons of a game controller, in the common layout (A at the bottom of the face buttons).
enum class PadButton {
    None,
    A,
    B,
    X,
    Y,
    Back,
    Start,
    LeftShoulder,
    RightShoulder,
    LeftStick,
    RightStick,
    DPadUp,
    DPadDown,
    DPadLeft,
    DPadRight,
    Count
};

// Game controllers through SDL's controller API: every pad plugged in is opened (and closed when it
// goes), its buttons are tracked like keys, and the left stick reads as a horizontal axis with a
// dead zone. The last device the player touched decides whether the gamepad's hints show.
class Gamepad {
  public:
    // Stick travel below this share of full deflection reads as centred.
    static constexpr float DEAD_ZONE = 0.25f;

    // Starts SDL's controller support and adds the mappings of `mappingsFile` when it exists.
    static bool Init(const std::string& mappingsFile);
    static void Shutdown();

    static bool GetButton(PadButton button);
    static bool GetButtonDown(PadButton button);
    static bool GetButtonUp(PadButton button);
    // A press something has already answered this frame; later readers see nothing of it.
    static void UseButton(PadButton button);
    // The first button that went down this frame (and was not used), or None.
    static PadButton FirstButtonDown();
    // The left stick's horizontal deflection, -1..1, 0 inside the dead zone.
    static float LeftStickX();
    static float LeftStickY();

    static int connectedCount();
    // Whether a controller was unplugged during this frame.
    static bool disconnectedThisFrame();
    // Whether the player's last input came from a controller (a key, click or touch ends it).
    static bool lastUsed();

    // Rumble on every open controller that has motors; nothing when switched off or unsupported.
    static void Rumble(float lowStrength, float highStrength, int milliseconds);
    static void SetRumbleEnabled(bool enabled);
    static bool rumbleEnabled();

    static const char* ButtonName(PadButton button);
    static PadButton ButtonFromName(const std::string& name);

    // Engine side, called by Input: the frame's edges are cleared, then every event is fed.
    static void BeginFrame();
    static void HandleEvent(const void* sdlEvent);
    // Scripted input presses buttons directly.
    static void SetButton(PadButton button, bool down);
    static void Reset();
};
