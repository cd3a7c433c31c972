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
        {2,
         {"ScatterElectronView", "FlashEffectView", "CameraShakeView", "MovementView",
          "RotateSceneObjectView"}},
        {3, {"RadioWaveView", "ZigZagRadioWaveView", "CircleMovement", "ZigZagLaserView", "RadialLinesView"}},
        {4, {"NegativeRadioWaveView", "RadialLinesView", "ZigZagLaserView", "FlashEffectView"}},
        {5,
         {"SpiralSpawnerAndMoverView", "SpiralMovement", "FrizzeView", "ZigZagLaserView", "FlashEffectView",
          "CameraShakeView"}},
        {6,
         {"ImpulseOnProximityView", "CircleMovement", "RadialLinesView", "ZigZagLaserView",
          "CameraShakeView"}},
        {7,
         {"TurbulentWindView", "ImpulseOnProximityView", "MovingWiresView", "CameraShakeView",
          "CameraMainShakeView", "RadialLinesView", "FlashEffectView"}},
        {8,
         {"ZigZagLaserView", "MovingWiresView", "CameraShakeView", "CameraMainShakeView", "FlashEffectView",
          "MovementView", "RadialLinesView"}},
        {9,
         {"ScatterElectronView", "FlashEffectView", "CircleMovement", "ZigZagRadioWaveView",
          "CameraShakeView", "MovementView"}},
        {10,
         {"SpiralSpawnerAndMoverView", "SpiralMovement", "ImpulseOnProximityView", "RadialLinesView",
          "FrizzeView", "MovementView"}},
        {11, {"FlashEffectView", "RadialLinesView", "ZigZagLaserView", "CircleMovement", "RadioWaveView"}},
        {12,
         {"CircleMovement", "RadialLinesView", "MovingWiresView", "ZigZagLaserView", "NegativeRadioWaveView",
          "CameraShakeView", "MovementView"}},
        {13,
         {"SpiralSpawnerAndMoverView", "FrizzeView", "MovingWiresView", "MovementView", "SpiralMovement",
          "ZigZagLaserView", "RadialLinesView", "RadioWaveView", "FlashEffectView", "CameraShakeView",
          "CameraMainShakeView", "RotateSceneObjectView"}},
    };
    return LEVELS;
}

// The scene a level's boss leads to: the next level, or the win screen after the last one.
inline std::string SceneAfterLevel(int level) {
    return level >= 13 ? std::string("WinScene") : "Gameplay" + std::to_string(level + 1);
}

// Level 1 and the levels above: every level with a designed map and a recorded replay.
inline std::vector<int> DesignedLevels() {
    std::vector<int> levels = {1};
    for (const BuiltLevel& built : BuiltLevels())
        levels.push_back(built.level);
    return levels;
}
