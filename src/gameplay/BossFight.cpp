/*
 * Answers the arena probes by querying the physics world directly and keeps no state, so each call
 * reflects the shapes as they stand at that moment.
 */
#include "gameplay/BossFight.h"

#include "platform/Collider2D.h"
#include "platform/GameObject.h"
#include "platform/Physics2D.h"

namespace BossFight {

bool ProbeGround(Vec2 origin, float length) {
    return Physics2D::Raycast(origin, {0, -1}, length) || !Physics2D::OverlapPoint(origin).empty();
}

bool ProbeWall(Vec2 origin, Vec2 direction, float length) {
    return static_cast<bool>(Physics2D::Raycast(origin, direction, length));
}

std::optional<float> ColliderHeight(const GameObject& object) {
    const Collider2D* shape = object.GetComponent<Collider2D>();
    // An empty result keeps a missing shape apart from one of height 0.
    if (!shape) return std::nullopt;
    return shape->bounds().size().y;
}

} // namespace BossFight
