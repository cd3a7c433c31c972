/*
 * Feeds key presses and releases to the game loop's display handler and checks both its answer and
 * the resulting display state. An answer of true means the key was used here and is kept from the
 * game.
 */
#include "platform/Display.h"
#include "platform/GameLoop.h"
#include "platform/PlatformEvent.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// The display's keys switch it and never reach the game; every other key, Enter alone included,
// goes on to the game untouched.
TEST(DisplayKeys, F11AndAltEnterSwitchFullscreenF3TheFrameTimesAndOtherKeysPassOn) {
    struct Case {
        std::string what;
        PlatformEvent down, up;
        bool answered, fullscreen, frameTimes;
    };
    const std::vector<Case> cases = {
        {"F11", PlatformEvent::Key("F11", true), PlatformEvent::Key("F11", false), true, true, false},
        {"Alt+Enter", PlatformEvent::KeyWithAlt("Return", true), PlatformEvent::KeyWithAlt("Return", false),
         true, true, false},
        {"Alt+keypad Enter", PlatformEvent::KeyWithAlt("Keypad Enter", true),
         PlatformEvent::KeyWithAlt("Keypad Enter", false), true, true, false},
        {"F3", PlatformEvent::Key("F3", true), PlatformEvent::Key("F3", false), true, false, true},
        {"Enter alone fires", PlatformEvent::Key("Return", true), PlatformEvent::Key("Return", false), false,
         false, false},
        {"Alt with another key", PlatformEvent::KeyWithAlt("Space", true),
         PlatformEvent::KeyWithAlt("Space", false), false, false, false},
    };
    for (const Case& c : cases) {
        // The display state is shared by the whole process, so each case starts from the defaults.
        Display::Reset();
        EXPECT_EQ(GameLoop::HandleDisplayKey(c.down.data()), c.answered) << c.what;
        // The release must be answered like the press, or the game would see a key go up that
        // never went down. It must not switch again either: the state is read after both events.
        EXPECT_EQ(GameLoop::HandleDisplayKey(c.up.data()), c.answered) << c.what << ": its release too";
        EXPECT_EQ(Display::IsFullscreen(), c.fullscreen) << c.what;
        EXPECT_EQ(Display::IsFrameTimesShown(), c.frameTimes) << c.what;
    }
    // A second press switches back.
    GameLoop::HandleDisplayKey(PlatformEvent::Key("F11", true).data());
    GameLoop::HandleDisplayKey(PlatformEvent::Key("F11", true).data());
    EXPECT_FALSE(Display::IsFullscreen());
    // Leaves the defaults behind for tests that run later in the same process.
    Display::Reset();
}

} // namespace
