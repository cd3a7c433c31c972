#pragma once
#include "foundation/SerializableBindings.h"

#include <string>

// The player's key and pad bindings: loaded from the save store, read by the game's input each
// frame, and changed from the settings screen. Also the hooks for platforms where the game must
// claim the whole keyboard; on desktop they do nothing.
struct KeyboardConfigSystem {
    static constexpr const char* BINDINGS_KEY = "InputBindings";
    static constexpr const char* RUMBLE_KEY = "GamepadRumble";

    static void EnableCaptureAllKeyboardInput() {}
    static void DisableCaptureAllKeyboardInput() {}

    // Reads the stored bindings (the defaults when there are none; a damaged entry is logged).
    static void Load();
    static const SerializableBindings& Bindings();

    // Whether the action's key or pad button went down this frame / is held. Escape always pauses
    // and the left mouse button always shoots, whatever the bindings say.
    static bool ActionDown(GameAction action);
    static bool ActionHeld(GameAction action);
    // -1..1: the run keys, the d-pad and the left stick beyond its dead zone.
    static float RunAxis();

    // Binds the action's keyboard key (or pad button) and saves. When another action had it, that
    // action gets the replaced binding in exchange; the returned text says so (empty otherwise).
    static std::string RebindKey(GameAction action, KeyCode key);
    static std::string RebindButton(GameAction action, PadButton button);
    static void ResetToDefaults();

    // Short texts for the HUD and the settings: "Q", "Left Arrow", "Pad Y".
    static std::string KeyLabel(GameAction action);
    static std::string ButtonLabel(GameAction action);
    static std::string KeyText(KeyCode key);

    // The pad's rumble on damage, a setting kept in the save store.
    static void SetRumble(bool enabled);
    static bool Rumble();

    // Back to the defaults in memory without touching the store (tests, a fresh start).
    static void ResetForTests();
};
