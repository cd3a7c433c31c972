#pragma once
#include <cstdint>
#include <deque>
#include <fstream>
#include <string>
#include <vector>

// Where each frame's time went, in microseconds of the steady clock: game logic (input, frame hooks,
// routines, scene loads), physics (the fixed steps), drawing and presenting. The frame loop fills
// one record per frame; the record keeps the last few seconds for an on-screen readout, and can write
// every frame to a CSV file with a summary at the end.
struct FrameTime {
    int64_t frame = 0;
    std::string scene;
    double logicUs = 0, physicsUs = 0, drawUs = 0, presentUs = 0;
    double totalUs() const { return logicUs + physicsUs + drawUs + presentUs; }
};

struct FrameTimeSummary {
    int64_t frames = 0;
    double medianUs = 0, p99Us = 0, maxUs = 0;
    int64_t over16ms = 0, over8ms = 0; // frames longer than a 60 Hz and a 120 Hz display's refresh
};

class FrameTimes {
  public:
    static constexpr double SLOW_60HZ_US = 1e6 / 60;
    static constexpr double SLOW_120HZ_US = 1e6 / 120;
    static constexpr size_t RECENT_FRAMES = 300; // five seconds at 60 frames

    static FrameTimes& Instance();

    // Starts writing every frame to `path` (header first); false when the file cannot be made.
    bool WriteTo(const std::string& path);
    void Add(const FrameTime& time);
    // Every frame added since the start or the last Clear.
    FrameTimeSummary Summary() const;
    // The frames of the last few seconds, oldest first.
    const std::deque<FrameTime>& Recent() const { return recent; }
    void Clear();
    // "frames 1200: median 0.54 ms, p99 2.10 ms, max 7.90 ms, 0 over 16.7 ms, 0 over 8.3 ms"
    static std::string Describe(const FrameTimeSummary& summary);

  private:
    std::vector<float> totals; // microseconds, for the percentiles
    std::deque<FrameTime> recent;
    std::ofstream csv;
};

// Microseconds on the steady clock since an arbitrary start, for timing the frame's phases.
double SteadyMicros();
