#pragma once
#include "platform/InputTimeline.h"
#include "platform/Math.h"

#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <vector>

class GameObject;

// Something solid the Electron can stand on, as the bot sees it this frame.
struct BotSurface {
    float left, right, top, bottom;
    float vx; // its horizontal motion, units per second
    const GameObject* object;
};

// Plays level 1 and its boss fight from the main menu as a player at a keyboard would: it looks at
// the scene (where the Electron, the flashes, the ground and the boss are) and answers only with keys
// and clicks, which it also writes down as an input timeline to be replayed.
class Level1Bot {
  public:
    // `levelMap` is the Tiled file of level 1; the flashes are visited in the order the map lists them.
    explicit Level1Bot(const std::string& levelMap);

    // Decides and feeds this frame's input; call before the UI reads the frame.
    void Play(int64_t frame);
    // The timeline written so far, in the format the --input option reads.
    const nlohmann::json& timeline() const { return recorded; }

  private:
    void Emit(int64_t frame, nlohmann::json event);
    void Hold(int64_t frame, const std::string& key, bool down);
    void Tap(int64_t frame, const std::string& key);
    void Click(int64_t frame, const std::string& name);
    void PlayLevel(int64_t frame);
    void PlayBoss(int64_t frame);
    void Steer(int64_t frame, int direction);
    struct Move {
        int direction;
        bool jump;
    };
    // Boarding and leaving moving platforms, when the target lies past one; nothing otherwise.
    std::optional<Move> RidePlatform(int64_t frame, const GameObject& player, Vec2 target, int direction,
                                     float feet, const std::vector<BotSurface>& surfaces);

    std::vector<Vec2> flashes;
    InputTimeline feed; // keeps the releases of one-frame taps for the next frame
    std::set<std::string> held;
    nlohmann::json recorded = {{"events", nlohmann::json::array()}};
    nlohmann::json frameEvents = nlohmann::json::array();
    std::string sceneName;
    int64_t sceneFrame = 0;
    int64_t lastJump = -100;
    int64_t lastClick = -100;
    int64_t lastShot = -100;
    std::map<std::string, float> surfaceX; // last frame's positions, for the platforms' motion
};
