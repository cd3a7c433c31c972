#pragma once
#include "platform/Math.h"
#include "platform/PointerHandler.h"

class GameObject;

// Delivers the frame's mouse and touch presses to the UI: each pointer (the mouse and every finger
// on its own) goes down on the topmost element under it that takes pointers, passing through
// elements whose raycastTarget is off, and the handler that took it hears its moves, release and click.
// A mouse press that lands on the UI is used up, so the game under it never sees it.
// While a KeyboardNavigation object is active, the keyboard drives its buttons too: Tab, Shift+Tab
// and the arrows move the focus over the buttons a pointer could reach there, Enter, keypad Enter
// and Space click the focused one, and those keys are used up for the frame.
class UIEventSystem {
  public:
    // Once a frame, after the input events and before the frame's game logic.
    static void Process();
    // The topmost UI object under a screen point that stops pointers, or null.
    static GameObject* Raycast(Vec2 screenPoint);
    // Whether any pointer is held down on a UI element now.
    static bool IsPointerOverUI(Vec2 screenPoint) { return Raycast(screenPoint) != nullptr; }
    // The object a pointer went down on last (text fields keep their focus through it).
    static GameObject* selected();
    static void SetSelected(GameObject* object);
    // The button the keyboard's focus is on, or null; a screen may move it (a dialog to its safe answer).
    static GameObject* focused();
    static void SetFocused(GameObject* button);
    // Whether the focus frame shows: after a finger touched the screen it hides until a key is used.
    static bool focusVisible();
    static void Reset();
};
