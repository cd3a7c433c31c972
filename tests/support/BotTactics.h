#pragma once
#include "platform/Math.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class GameObject;

// The Electron as the bot's rules and the levels' tactics reckon with it: the input controller's run
// speed and jump impulse (on the body's unit mass), the world's gravity and the body's share of it,
// one frame, and the collider's half width and its reach from the centre down to the feet.
namespace ElectronMotion {
constexpr float RUN_SPEED = 5.0f;
constexpr float JUMP_SPEED = 8.0f;
constexpr float WORLD_GRAVITY = 9.81f;
constexpr float GRAVITY = WORLD_GRAVITY * 1.6f;
constexpr float FRAME = 1.0f / 60;
constexpr float HALF_WIDTH = 0.35f;
constexpr float FEET = 0.345f;
} // namespace ElectronMotion

// Something solid the Electron can stand on, as the bot sees it this frame.
struct BotSurface {
    float left, right, top, bottom;
    float vx; // its horizontal motion, units per second
    const GameObject* object;
};

// What the level bot means to do this frame; the keys follow from it.
struct BotDecision {
    int direction = 0; // -1 left, 0 stand, +1 right
    bool jump = false;
    bool shoot = false; // the chosen weapon, at its keyboard rate
};

// What the bot sees of the level this frame.
struct BotView {
    int64_t frame;
    int64_t sceneAge; // frames since the scene appeared
    const GameObject& player;
    Vec2 target; // the next flash, the teleport gate on the way to it, or the chest
    float feet;  // the bottom of the Electron's collider
    bool grounded;
    const std::vector<BotSurface>& surfaces;
    std::map<std::string, double>& memory; // the level's own tactics keep their notes here
};

// A level's own tactics: they see the general rules' decision and may change it (wait for a wave to
// pass, shoot a mover, jump a cable). Called once per frame while the level plays.
using BotTactic = void (*)(const BotView& view, BotDecision& decision);

// The tactics of level 1..13; a level without any plays by the general rules alone.
BotTactic TacticsForLevel(int level);
// Whether the boss fight of the level steps and jumps out of the way of the boss's fans. The bosses of
// levels 11 and 12 fill the air so that standing and shooting loses; boss 13 is beaten by keeping to the
// shooting rhythm, which the dodging breaks.
bool BossFansAreDodged(int level);

// One per level that needs them, each in tactics/LevelNTactics.cpp.
void Level2Tactics(const BotView& view, BotDecision& decision);
void Level3Tactics(const BotView& view, BotDecision& decision);
void Level4Tactics(const BotView& view, BotDecision& decision);
void Level5Tactics(const BotView& view, BotDecision& decision);
void Level6Tactics(const BotView& view, BotDecision& decision);
void Level7Tactics(const BotView& view, BotDecision& decision);
void Level8Tactics(const BotView& view, BotDecision& decision);
void Level9Tactics(const BotView& view, BotDecision& decision);
void Level10Tactics(const BotView& view, BotDecision& decision);
void Level11Tactics(const BotView& view, BotDecision& decision);
void Level12Tactics(const BotView& view, BotDecision& decision);
void Level13Tactics(const BotView& view, BotDecision& decision);
