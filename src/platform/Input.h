#pragma once
#include "platform/Math.h"

#include <string>
#include <vector>

// The keys the game reads, independent of the keyboard layout's key codes underneath.
enum class KeyCode {
    None,
    LeftArrow,
    RightArrow,
    UpArrow,
    DownArrow,
    A,
    D,
    S,
    W,
    Space,
    Return,
    KeypadEnter,
    Escape,
    Backspace,
    Tab,
    Delete,
    Home,
    End,
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    P,
    LeftShift,
    RightShift,
    LeftControl,
    RightControl,
    Count
};

// Keyboard and mouse state for this frame: what went down, what is held, what came up.
class Input {
  public:
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    // -1, 0 or 1 from the left/right arrows and A/D.
    static float GetAxisRaw(const std::string& axis);
    // Button 0 is the left mouse button.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    // Pointer position in screen pixels, y down.
    static Vec2 mousePosition();

    // Engine side: clear the per-frame edges, then feed the frame's events.
    static void BeginFrame();
    static void HandleEvent(const void* sdlEvent);
    // Scripted input (replays and tests) presses and releases keys directly.
    static void SetKey(KeyCode key, bool down);
    static void SetMouseButton(int button, bool down, Vec2 position);
    static void Reset();
};
