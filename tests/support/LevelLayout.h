#pragma once
#include "platform/GameObject.h"

#include <string>
#include <vector>

// The loaded level as its layout tests see it: what the Electron can stand on, and which flashes its
// real jump (the physics settings, its body's mass and gravity scale, the input's impulse and run
// speed) cannot reach from any of it.
namespace LevelLayout {

struct Surface {
    float left, right, top;
    std::string name;
};

// Solid ground, a ledge or a platform: a static or moving collider that is no trigger and no enemy
// (a patrolling plug is solid but no place to land).
bool IsStandable(const GameObject& object);
// Everything solid the player can stand on; a moving platform counts over its whole travel.
std::vector<Surface> Surfaces();
// The flashes of the active scene that no surface is within a jump of, as "name at (x, y)".
std::vector<std::string> FlashesOutOfReach();
// The height the Electron's centre rises in a standing jump.
float JumpHeight();
// Counts the objects of the scene, shown or not yet, that carry a component registered under `typeName`.
int CountComponent(const std::string& typeName);

} // namespace LevelLayout
