#pragma once
#include <string>
#include <vector>

// The designed levels after the first and what each is built around: the hazard components that must
// be in its scene. Every level listed has a Tiled map, a scene, and a recorded replay
// (assets/replays/levelN.json) from its start button through the boss into the next level.
struct BuiltLevel {
    int level;
    std::vector<std::string> hazards; // component type names the level must contain
};

inline const std::vector<BuiltLevel>& BuiltLevels() {
    static const std::vector<BuiltLevel> LEVELS = {
        {5,
         {"SpiralSpawnerAndMoverView", "SpiralMovement", "FrizzeView", "ZigZagLaserView", "FlashEffectView",
          "CameraShakeView"}},
    };
    return LEVELS;
}
