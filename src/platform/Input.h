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
    B,
    C,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    Q,
    R,
    T,
    U,
    V,
    X,
    Y,
    Z,
    Count
};

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger on the screen. Ids are small numbers, reused once a finger has lifted.
struct Touch {
    int fingerId = 0;
    Vec2 position{};      // screen pixels, y down
    Vec2 deltaPosition{}; // moved since last frame
    TouchPhase phase = TouchPhase::Began;
};

// Keyboard, mouse and touch state for this frame: what went down, what is held, what came up.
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
    // A press something has already answered this frame (a focused button, the UI under the
    // pointer): later readers in the frame see neither its going down nor its coming up.
    static void UseKey(KeyCode key);
    static void UseMouseButton(int button);
    // The first key that went down this frame (and was not used), or None.
    static KeyCode FirstKeyDown();
    // A key's name as players read it and as the save store keeps it; None for an unknown name.
    static const char* KeyName(KeyCode key);
    static KeyCode KeyFromName(const std::string& name);

    static Vec2 mouseScrollDelta();
    // Whether a mouse has reported itself (not a finger's copy); hovering only means something then.
    static bool mousePresent();

    static int touchCount();
    static Touch GetTouch(int index);
    static const std::vector<Touch>& touches();
    // Fingers lifted or cancelled stay listed for the frame with that phase.
    static void CancelTouches();

    // Text typed this frame (while text input is on) and the backspaces pressed, repeats included.
    static const std::string& inputString();
    static int backspaceCount();
    // Text input starts when a text field takes focus; on phones this raises the on-screen keyboard.
    static void SetTextInputActive(bool active);
    static bool textInputActive();

    // Engine side: clear the per-frame edges, then feed the frame's events.
    static void BeginFrame();
    static void HandleEvent(const void* sdlEvent);
    // Scripted input (replays and tests) presses and releases keys directly.
    static void SetKey(KeyCode key, bool down);
    static void SetMouseButton(int button, bool down, Vec2 position);
    static void SetTouch(int fingerId, TouchPhase phase, Vec2 position);
    static void Reset();
};
