#pragma once
#include "platform/Math.h"

#include <limits>
#include <vector>

class Collider2D;
class GameObject;
class Rigidbody2D;

// What a ray found. The pointers are good for the frame in which the ray was cast.
struct RaycastHit2D {
    GameObject* object = nullptr;
    Collider2D* collider = nullptr;
    Rigidbody2D* rigidbody = nullptr; // none for a shape fixed in the world
    Vec2 point{};
    Vec2 normal{}; // of the surface that was hit, pointing back along the ray's side
    float distance = 0;
    float fraction = 0; // of the cast length
    explicit operator bool() const { return collider != nullptr; }
};

// Which shapes a query looks at. Shapes on GameObject::IGNORE_RAYCAST_LAYER are always skipped.
struct QueryFilter2D {
    bool hitTriggers = true;
};

// Queries against the physics world of the active scene.
class Physics2D {
  public:
    static constexpr float UNLIMITED = std::numeric_limits<float>::infinity();

    // The nearest shape along the ray. A shape that contains the origin is not hit.
    static RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance = UNLIMITED,
                                QueryFilter2D filter = {});
    // Every shape along the ray, nearest first, one hit per shape.
    static std::vector<RaycastHit2D> RaycastAll(Vec2 origin, Vec2 direction, float distance = UNLIMITED,
                                                QueryFilter2D filter = {});
    // Objects whose shapes overlap the area, each once.
    static std::vector<GameObject*> OverlapCircle(Vec2 center, float radius, QueryFilter2D filter = {});
    static std::vector<GameObject*> OverlapBox(Vec2 center, Vec2 size, float angleDegrees = 0,
                                               QueryFilter2D filter = {});
    static std::vector<GameObject*> OverlapPoint(Vec2 point, QueryFilter2D filter = {});

    static Vec2 gravity();
    static void SetGravity(Vec2 value);
};
