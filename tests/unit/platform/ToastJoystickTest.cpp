/*
 * Checks the toast message and the on-screen joystick over real frames. The toast is a single
 * shared instance that later messages overwrite. The joystick is driven by events passed through
 * Input and the UI dispatch, once as a finger and once as a mouse, with the same expected values.
 */
#include "platform/Joystick.h"
#include "platform/Time.h"
#include "platform/Toast.h"
#include "unit/platform/UITestSupport.h"

#include <gtest/gtest.h>

namespace {

using ToastAndJoystick = UIFixture;

TEST_F(ToastAndJoystick, ToastShowsOneMessageReplacingTheLastAndRunsOut) {
    Toast::Show("Super Weapon is out", 3, "Info");
    Toast* t = Toast::Instance();
    EXPECT_EQ(t->text(), "Super Weapon is out");
    EXPECT_EQ(t->icon(), "Info");
    Toast::Show("Please try again");
    EXPECT_EQ(Toast::Instance(), t) << "one toast at a time";
    EXPECT_EQ(t->text(), "Please try again");
    EXPECT_EQ(t->icon(), "") << "text only: no icon";
    EXPECT_FLOAT_EQ(t->secondsLeft(), Toast::kDefaultSeconds);

    Toast::Show("offline", 5, "error");
    Time::setTimeScale(0);
    // 240 frames are 4 of the 5 seconds; the 61 that follow reach 301 frames, just past the end.
    StepFrames(60 * 4);
    EXPECT_TRUE(t->IsShowing()) << "it counts real time, also while paused";
    StepFrames(61);
    EXPECT_FALSE(t->IsShowing());
    // The time scale is global, so it is put back to keep later tests from running paused.
    Time::setTimeScale(1);
}

struct StickCase {
    const char* how;
    bool touch;
};
class JoystickInput : public UIFixture, public ::testing::WithParamInterface<StickCase> {};

TEST_P(JoystickInput, HorizontalFollowsTheDragAndReturnsToZero) {
    // Centre (200, 500), radius 100.
    auto* stick = Element("Joystick", {200, 500}, {200, 200})->AddComponent<Joystick>();
    const bool touch = GetParam().touch;
    Frame({touch ? FingerDown(4, {200, 500}) : MouseDown({200, 500})});
    EXPECT_FLOAT_EQ(stick->Horizontal(), 0);
    // 50 pixels out of a radius of 100 gives 0.5. The finger keeps id 4 from press to release, so
    // it is one continuous drag.
    Frame({touch ? FingerMove(4, {250, 500}) : PlatformEvent::MouseMotion({250, 500})});
    EXPECT_NEAR(stick->Horizontal(), 0.5f, 0.01);
    Frame({touch ? FingerMove(4, {-400, 500}) : PlatformEvent::MouseMotion({-400, 500})});
    EXPECT_NEAR(stick->Horizontal(), -1.0f, 1e-4) << "clamped to the rim";
    // Screen y 400 is above the centre at 500, and up counts as positive, so Vertical is 1.
    Frame({touch ? FingerMove(4, {200, 400}) : PlatformEvent::MouseMotion({200, 400})});
    EXPECT_NEAR(stick->Horizontal(), 0, 1e-4);
    EXPECT_NEAR(stick->Vertical(), 1, 1e-4);
    Frame({touch ? FingerUp(4, {200, 400}) : MouseUp({200, 400})});
    EXPECT_FLOAT_EQ(stick->Horizontal(), 0);
    EXPECT_FLOAT_EQ(stick->Vertical(), 0);
}

INSTANTIATE_TEST_SUITE_P(ByTouchAndByMouse, JoystickInput,
                         ::testing::Values(StickCase{"touch", true}, StickCase{"mouse", false}),
                         [](const auto& info) { return std::string(info.param.how); });

} // namespace
