#include "platform/FrameTimeOverlay.h"

#include "platform/Display.h"
#include "unit/platform/RenderTestSupport.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

std::deque<FrameTime> Frames(std::initializer_list<double> totalsMs) {
    std::deque<FrameTime> frames;
    int64_t n = 0;
    for (const double ms : totalsMs) {
        FrameTime f{n++, "Gameplay"};
        // Spread over the phases as the loop records them; the readout counts the whole frame.
        f.logicUs = ms * 250;
        f.physicsUs = ms * 250;
        f.drawUs = ms * 400;
        f.presentUs = ms * 100;
        frames.push_back(f);
    }
    return frames;
}

TEST(FrameTimeOverlay, ReadsNowAverageWorstAndTheShareOfSlowFrames) {
    // Ten frames: one stall of 40 ms and one just over a 60 Hz refresh (16.6 ms is not).
    const FrameTimeReadout r = FrameTimeOverlay::Measure(Frames({4, 5, 6, 40, 5, 16.6, 17, 4, 5, 6}));
    EXPECT_EQ(r.frames, 10u);
    EXPECT_NEAR(r.nowMs, 6, 1e-9);
    EXPECT_NEAR(r.averageMs, 10.86, 1e-9);
    EXPECT_NEAR(r.worstMs, 40, 1e-9);
    EXPECT_NEAR(r.seconds, 0.1086, 1e-9);
    EXPECT_NEAR(r.slowPercent, 20, 1e-9);
    const std::vector<std::string> lines = FrameTimeOverlay::Lines(r);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "frame 6.00 ms");
    EXPECT_EQ(lines[1], "average 10.86 ms, worst 40.00 ms (0.1 s)");
    EXPECT_EQ(lines[2], "over 16.7 ms: 20.0 % of frames");
}

TEST(FrameTimeOverlay, NoFramesYetReadsZero) {
    EXPECT_EQ(FrameTimeOverlay::Measure({}), FrameTimeReadout{});
}

TEST(FrameTimeOverlay, ReadsTheLoopsOwnRecordOfTheLastFewSeconds) {
    FrameTimes& times = FrameTimes::Instance();
    times.Clear();
    for (int i = 0; i < static_cast<int>(FrameTimes::RECENT_FRAMES) + 50; ++i) {
        FrameTime f{i, "Gameplay"};
        f.drawUs = i < 50 ? 30000 : 2000; // the slow frames have dropped out of the record
        times.Add(f);
    }
    const FrameTimeReadout r = FrameTimeOverlay::Measure(times.Recent());
    EXPECT_EQ(r.frames, FrameTimes::RECENT_FRAMES);
    EXPECT_NEAR(r.worstMs, 2, 1e-9);
    EXPECT_NEAR(r.slowPercent, 0, 1e-9);
    times.Clear();
}

} // namespace

namespace {

class FrameTimeOverlayDrawing : public RenderFixture {};

// The readout lands in the safe area's top right corner, its text lit over its dark box, and leaves
// the rest of the frame alone.
TEST_F(FrameTimeOverlayDrawing, DrawsItsLinesInTheTopRightOfTheSafeArea) {
    renderer.Clear({0.5f, 0.5f, 0.5f, 1});
    FrameTimeOverlay::Draw(renderer, FrameTimeOverlay::Measure(Frames({4, 20, 6})));
    const std::vector<uint32_t> pixels = renderer.ReadPixels();
    const int w = renderer.width(), h = renderer.height();
    const ScreenRect safe = Display::SafeArea(w, h);
    int changed = 0, bright = 0, minX = w, maxX = 0, minY = h, maxY = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint32_t p = pixels[static_cast<size_t>(y * w + x)];
            if (p == 0xff808080u) continue;
            ++changed;
            minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y),
            maxY = std::max(maxY, y);
            if (((p >> 8) & 0xff) > 0xb0) ++bright; // the green text
        }
    ASSERT_GT(changed, 0);
    EXPECT_GT(bright, 200) << "the lines are written";
    EXPECT_GE(minX, static_cast<int>(safe.x + safe.w / 2)) << "in the right half";
    EXPECT_LE(maxX, static_cast<int>(safe.x + safe.w));
    EXPECT_LE(maxY, h / 3) << "near the top";
}

} // namespace
