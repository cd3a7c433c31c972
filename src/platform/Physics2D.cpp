/*
 * Forwards static queries and gravity access to the physics world of whichever scene is active at
 * the moment of the call. It keeps no state of its own, so after a change of scene the next call
 * reaches the new scene's world.
 */
#include "platform/Physics2D.h"

#include "platform/PhysicsWorld2D.h"
#include "platform/SceneManager.h"

namespace {
// Looked up on every call instead of being stored, because a kept reference would go on pointing
// at the former scene's world after a switch.
PhysicsWorld2D& ActiveWorld() {
    return PhysicsWorld2D::Of(SceneManager::Instance().active());
}
} // namespace

RaycastHit2D Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance, QueryFilter2D filter) {
    return ActiveWorld().Raycast(origin, direction, distance, filter);
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vec2 origin, Vec2 direction, float distance,
                                                QueryFilter2D filter) {
    return ActiveWorld().RaycastAll(origin, direction, distance, filter);
}

std::vector<GameObject*> Physics2D::OverlapCircle(Vec2 center, float radius, QueryFilter2D filter) {
    return ActiveWorld().OverlapCircle(center, radius, filter);
}

std::vector<GameObject*> Physics2D::OverlapBox(Vec2 center, Vec2 size, float angleDegrees,
                                               QueryFilter2D filter) {
    return ActiveWorld().OverlapBox(center, size, angleDegrees, filter);
}

std::vector<GameObject*> Physics2D::OverlapPoint(Vec2 point, QueryFilter2D filter) {
    return ActiveWorld().OverlapPoint(point, filter);
}

Vec2 Physics2D::gravity() {
    return ActiveWorld().gravity();
}

void Physics2D::SetGravity(Vec2 value) {
    ActiveWorld().SetGravity(value);
}
