#pragma once
#include "platform/InputTimeline.h"
#include "platform/Math.h"
#include "support/BotTactics.h"

#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <vector>

class GameObject;

// Plays a level and its boss fight from the main menu as a player at a keyboard would: it looks at
// the scene (where the Electron, the flashes, the ground, the hazards and the boss are) and answers
// only with keys and clicks, which go through the timeline reader into the game's input, as a replay's
// do, and are written down as the input timeline to be replayed.
class LevelBot {
  public:
    // `levelMap` is the Tiled file of the level; the flashes are visited in the order the map lists
    // them. `level` picks the level's scene and its own tactics (see BotTactics.h).
    LevelBot(const std::string& levelMap, int level);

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

    std::string levelScene;
    BotTactic tactics;
    bool dodgesFans;
    std::map<std::string, double> memory;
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
