#pragma once
#include "platform/Math.h"

#include <optional>

class GameObject;

// What the boss and its variant share: how they probe the arena.
namespace BossFight {
// Ground straight below the origin within `length`; the probes start a little under the feet, so a
// shape around the origin counts as ground. Objects on the ignore-raycast layer are never hit.
bool ProbeGround(Vec2 origin, float length);
// A shape along a sideways ray; one around the origin does not count (the ground under the feet).
bool ProbeWall(Vec2 origin, Vec2 direction, float length);
// Height of the object's collision shape, or nothing when it has none.
std::optional<float> ColliderHeight(const GameObject& object);
// The probes start just under the feet of a shape of this height.
inline Vec2 RayOffsetForHeight(float height) {
    return {0, -(height / 2 + 0.1f)};
}
} // namespace BossFight
