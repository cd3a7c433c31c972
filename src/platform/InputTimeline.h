#pragma once
#include "platform/Input.h"
#include "platform/Math.h"

#include <cstdint>
#include <string>
#include <vector>

// A scripted input timeline for replays and tests, read from a JSON file:
//   {"events": [ {"frame": 30, "click": "PlayButton"},      // press and release on a UI object
//                {"frame": 90, "press": "RightArrow"},      // hold a key ...
//                {"frame": 150, "release": "RightArrow"},   // ... and let it go
//                {"frame": 160, "key": "Space"},            // one frame's tap of a key
//                {"frame": 200, "tap": [640, 360]} ]}       // press and release at a screen point
// Frames count from 0, as the --frames and --screenshot options do.
class InputTimeline {
  public:
    struct Event {
        int64_t frame = 0;
        enum class Kind { Press, Release, Key, Click, Tap } kind = Kind::Press;
        KeyCode key = KeyCode::None;
        std::string target;
        Vec2 point{};
    };

    // False, with the reason in `error`, when the file cannot be used.
    bool Load(const std::string& path, std::string& error);
    bool Parse(const std::string& text, std::string& error);
    // Feeds what this frame holds; call after the frame's real events.
    void Apply(int64_t frame);
    bool finished(int64_t frame) const { return events.empty() || frame > events.back().frame + 1; }

    static KeyCode KeyFromName(const std::string& name);

  private:
    std::vector<Event> events;
    std::vector<std::pair<int64_t, Event>> releases; // follow-ups of one-frame taps and clicks
};
