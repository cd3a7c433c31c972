// Keys built by name reach the game through the same event path as the window system's.
#include "platform/Input.h"
#include "platform/PlatformEvent.h"

#include <gtest/gtest.h>

namespace {

TEST(KeyEvent, NamedKeysGoDownAndUpThroughTheEventPath) {
    Input::Reset();
    const struct {
        const char* name;
        KeyCode key;
    } keys[] = {{"Tab", KeyCode::Tab}, {"Return", KeyCode::Return}, {"Left Shift", KeyCode::LeftShift}};
    for (const auto& k : keys) {
        Input::BeginFrame();
        Input::HandleEvent(PlatformEvent::Key(k.name, true).data());
        EXPECT_TRUE(Input::GetKeyDown(k.key)) << k.name;
        EXPECT_TRUE(Input::GetKey(k.key)) << k.name;
        Input::BeginFrame();
        Input::HandleEvent(PlatformEvent::Key(k.name, false).data());
        EXPECT_TRUE(Input::GetKeyUp(k.key)) << k.name;
        EXPECT_FALSE(Input::GetKey(k.key)) << k.name;
    }
    // A name the window system does not know is no key the game reads.
    Input::BeginFrame();
    Input::HandleEvent(PlatformEvent::Key("No Such Key", true).data());
    for (const auto& k : keys)
        EXPECT_FALSE(Input::GetKeyDown(k.key));
    Input::Reset();
}

} // namespace
