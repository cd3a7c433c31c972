#pragma once
#include "platform/FrameTimes.h"

#include <deque>
#include <string>
#include <vector>

class Renderer;

// What the frame-time readout shows, from the frames the loop recorded in the last few seconds.
struct FrameTimeReadout {
    size_t frames = 0;
    double nowMs = 0;     // the latest frame
    double averageMs = 0; // over the recorded frames
    double worstMs = 0;
    double seconds = 0;     // how much time the recorded frames cover
    double slowPercent = 0; // of the frames, longer than a 60 Hz display's refresh
    bool operator==(const FrameTimeReadout&) const = default;
};

// The readout drawn over every scene when the player turns it on (F3 or the settings screen).
class FrameTimeOverlay {
  public:
    static FrameTimeReadout Measure(const std::deque<FrameTime>& recent);
    // "frame 4.20 ms", "average 3.10 ms, worst 12.00 ms (5.0 s)", "over 16.7 ms: 1.3 % of frames"
    static std::vector<std::string> Lines(const FrameTimeReadout& readout);
    // In the top right corner of the safe area, below the pause and gift buttons.
    static void Draw(Renderer& renderer, const FrameTimeReadout& readout);
};
