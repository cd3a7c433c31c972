/*
 * Turns recent frame records into a text box in three steps: Measure reduces them to a few
 * numbers, Lines formats those as three strings, and Draw places the strings on the screen. The
 * first two need no renderer. The order of the strings matters, because Draw picks the warning
 * colour by index.
 */
#include "platform/FrameTimeOverlay.h"

#include "platform/Display.h"
#include "platform/Renderer.h"

#include <algorithm>
#include <cstdio>

FrameTimeReadout FrameTimeOverlay::Measure(const std::deque<FrameTime>& recent) {
    FrameTimeReadout r;
    // Without frames all fields stay zero, and the divisions below are not reached.
    if (recent.empty()) return r;
    double sum = 0;
    size_t slow = 0;
    for (const FrameTime& f : recent) {
        const double us = f.totalUs();
        sum += us;
        r.worstMs = std::max(r.worstMs, us / 1000.0);
        if (us > FrameTimes::SLOW_60HZ_US) ++slow;
    }
    r.frames = recent.size();
    r.nowMs = recent.back().totalUs() / 1000.0;
    r.averageMs = sum / static_cast<double>(r.frames) / 1000.0;
    r.seconds = sum / 1e6;
    // With 4 slow frames among 300 this is 100 * 4 / 300 = 1.33, shown as 1.3 and enough for the
    // amber colour.
    r.slowPercent = 100.0 * static_cast<double>(slow) / static_cast<double>(r.frames);
    return r;
}

std::vector<std::string> FrameTimeOverlay::Lines(const FrameTimeReadout& r) {
    char now[64], spread[96], slow[64];
    std::snprintf(now, sizeof now, "frame %.2f ms", r.nowMs);
    std::snprintf(spread, sizeof spread, "average %.2f ms, worst %.2f ms (%.1f s)", r.averageMs, r.worstMs,
                  r.seconds);
    std::snprintf(slow, sizeof slow, "over 16.7 ms: %.1f %% of frames", r.slowPercent);
    return {now, spread, slow};
}

void FrameTimeOverlay::Draw(Renderer& renderer, const FrameTimeReadout& readout) {
    const int w = renderer.width(), h = renderer.height();
    if (w <= 0 || h <= 0) return;
    // Sized for a 720-pixel-high frame, like the art; a taller frame draws it larger and as sharp.
    const float k = static_cast<float>(h) / 720.0f;
    const ScreenRect safe = Display::SafeArea(w, h);
    const std::vector<std::string> lines = Lines(readout);
    const float lineHeight = 22 * k, pad = 8 * k;
    // On a frame 1080 pixels high k is 1.5, so the box is 600 wide, starts 210 below the top of
    // the safe area and is 3 * 33 + 2 * 12 = 123 high.
    const ScreenRect box{safe.x + safe.w - 400 * k, safe.y + 140 * k, 400 * k,
                         lineHeight * static_cast<float>(lines.size()) + 2 * pad};
    renderer.FillRect(box, {0.0f, 0.03f, 0.05f, 0.78f});
    TextStyle style;
    // Adding a half rounds to the nearest pixel, and very low frames still get a size of 8.
    style.pixelSize = std::max(8, static_cast<int>(16 * k + 0.5f));
    style.wrap = false;
    for (size_t i = 0; i < lines.size(); ++i) {
        // The share of slow frames turns amber once it is noticeable.
        const bool warn = i == 2 && readout.slowPercent >= 1.0;
        style.color = warn ? Color{1.0f, 0.72f, 0.2f, 1} : Color{0.6f, 1.0f, 0.75f, 1};
        renderer.DrawText(
            lines[i], style,
            {box.x + pad, box.y + pad + lineHeight * static_cast<float>(i), box.w - 2 * pad, lineHeight});
    }
}
