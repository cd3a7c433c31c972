#pragma once
#include "platform/Physics2D.h"
#include "platform/Scene.h"

#include <memory>
#include <vector>

class Collider2D;
class Rigidbody2D;

// The physics world of one scene. Each physics step it pushes transforms that code moved to their
// bodies, steps the simulation, writes moving bodies back to their transforms and then tells the
// objects about contacts and overlaps that began or ended. Bodies and shapes join the world at the
// next step or query after they are enabled, and leave it at once when they are switched off.
class PhysicsWorld2D : public SceneService {
  public:
    static constexpr int VELOCITY_ITERATIONS = 8;
    static constexpr int POSITION_ITERATIONS = 3;
    static constexpr Vec2 DEFAULT_GRAVITY{0, -9.81f};

    PhysicsWorld2D();
    ~PhysicsWorld2D() override;

    static PhysicsWorld2D& Of(Scene& scene);

    Vec2 gravity() const;
    void SetGravity(Vec2 value);

    RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance, QueryFilter2D filter = {});
    std::vector<RaycastHit2D> RaycastAll(Vec2 origin, Vec2 direction, float distance,
                                         QueryFilter2D filter = {});
    std::vector<GameObject*> OverlapCircle(Vec2 center, float radius, QueryFilter2D filter = {});
    std::vector<GameObject*> OverlapBox(Vec2 center, Vec2 size, float angleDegrees,
                                        QueryFilter2D filter = {});
    std::vector<GameObject*> OverlapPoint(Vec2 point, QueryFilter2D filter = {});
    // Bodies in the simulation, including the fixed bodies made for shapes without a Rigidbody2D.
    int bodyCount() const;

    void PhysicsStep(Scene& scene) override;
    void FrameStep(Scene& scene) override;
    void BeforeComponentDestroyed(Component& component) override;

    // Engine side: the physics components report themselves here.
    void Add(Rigidbody2D& body);
    void Remove(Rigidbody2D& body);
    void Add(Collider2D& collider);
    void Remove(Collider2D& collider);
    void ShapeChanged(Collider2D& collider);
    // Brings waiting bodies and shapes into the world and pushes moved transforms to their bodies.
    void Sync();

    struct Impl;

  private:
    std::unique_ptr<Impl> impl;
};
