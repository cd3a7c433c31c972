/*
 * Checks the display's shared settings and its screen arithmetic: the safe area, the pixel ratio,
 * the change listener and the remembered window placement. Settings report a change at once, while
 * window moves are only noted and reported at a flush.
 */
#include "platform/Display.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

class DisplayTest : public ::testing::Test {
  protected:
    // The state is static, so it is reset on both sides of each test.
    void SetUp() override { Display::Reset(); }
    void TearDown() override { Display::Reset(); }
};

TEST_F(DisplayTest, SafeAreaKeepsClearOfInsetsAndToTheMiddleOfSuperWideScreens) {
    struct Case {
        std::string what;
        int width, height;
        Display::Insets insets;
        ScreenRect expected;
    };
    // The area is at most 2.4 times as wide as high. For 3840x1080 that is 2592, and half of the
    // 1248 left over gives x = 624. In the last case the inset leaves 2200x900, which is cut to
    // 2160; the spare 40 is split, so x = 200 + 20.
    const std::vector<Case> cases = {
        {"4:3 keeps the whole screen", 1024, 768, {}, {0, 0, 1024, 768}},
        {"16:9 keeps the whole screen", 1280, 720, {}, {0, 0, 1280, 720}},
        {"21:9 keeps the whole screen", 2560, 1080, {}, {0, 0, 2560, 1080}},
        {"a 3440x1440 21:9 keeps the whole screen", 3440, 1440, {}, {0, 0, 3440, 1440}},
        {"32:9 keeps to the middle", 3840, 1080, {}, {624, 0, 2592, 1080}},
        {"a notch on the left of a phone held sideways", 2400, 1080, {120, 0, 0, 60}, {120, 0, 2280, 1020}},
        {"insets that leave a super-wide area: the middle of what is left",
         2400,
         900,
         {200, 0, 0, 0},
         {220, 0, 2160, 900}},
    };
    for (const Case& c : cases) {
        Display::SetInsets(c.insets);
        const ScreenRect r = Display::SafeArea(c.width, c.height);
        EXPECT_FLOAT_EQ(r.x, c.expected.x) << c.what;
        EXPECT_FLOAT_EQ(r.y, c.expected.y) << c.what;
        EXPECT_FLOAT_EQ(r.w, c.expected.w) << c.what;
        EXPECT_FLOAT_EQ(r.h, c.expected.h) << c.what;
    }
}

TEST_F(DisplayTest, PixelsPerPointIsTheDrawnWidthOverTheWindowWidth) {
    EXPECT_FLOAT_EQ(Display::PixelsPerPoint(1280, 1280), 1.0f);
    EXPECT_FLOAT_EQ(Display::PixelsPerPoint(1280, 2560), 2.0f); // a high-density screen
    // A window width of zero must not be divided by, so the ratio falls back to 1.
    EXPECT_FLOAT_EQ(Display::PixelsPerPoint(0, 2560), 1.0f);    // no window yet
}

TEST_F(DisplayTest, ChangesAreHeardOnceEachAndTogglesFlip) {
    int heard = 0;
    Display::SetOnChanged([&heard] { ++heard; });
    Display::ToggleFullscreen();
    EXPECT_TRUE(Display::IsFullscreen());
    Display::SetFullscreen(true); // no change, nothing to save
    Display::ToggleFrameTimes();
    EXPECT_TRUE(Display::IsFrameTimesShown());
    Display::ToggleFullscreen();
    EXPECT_FALSE(Display::IsFullscreen());
    // The three toggles count. Setting fullscreen to the value it already has does not.
    EXPECT_EQ(heard, 3);
}

TEST_F(DisplayTest, WindowPlacementIsReportedAtTheFlushAndFullscreenDoesNotOverwriteIt) {
    int heard = 0;
    Display::SetOnChanged([&heard] { ++heard; });
    const WindowPlacement dragged{true, 200, 150, 1100, 640};
    // A drag moves the window every frame: only the flush reports it.
    Display::NoteWindowPlacement({true, 190, 150, 1100, 640});
    Display::NoteWindowPlacement(dragged);
    EXPECT_EQ(heard, 0);
    Display::FlushPlacement();
    // Nothing new was noted since the first flush, so this one stays silent.
    Display::FlushPlacement();
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(Display::windowPlacement(), dragged);

    Display::SetFullscreen(true);
    // Noted while fullscreen is on, so it must not replace the window's own placement.
    Display::NoteWindowPlacement({true, 0, 0, 2560, 1440}); // the whole desktop
    Display::FlushPlacement();
    EXPECT_EQ(Display::windowPlacement(), dragged) << "leaving fullscreen goes back to the window";

    Display::RestoreWindowPlacement({true, 5, 6, 800, 600}); // read from the save: nothing to write
    Display::FlushPlacement();
    // One call came from the first flush and one from SetFullscreen. The fullscreen placement and
    // the restored one add none.
    EXPECT_EQ(heard, 2);
}

} // namespace
