#pragma once

// Hooks for platforms where the game must claim the whole keyboard; on desktop they do nothing.
struct KeyboardConfigSystem {
    static void EnableCaptureAllKeyboardInput() {}
    static void DisableCaptureAllKeyboardInput() {}
};
