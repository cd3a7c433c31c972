#pragma once
#include "platform/Component.h"
#include "platform/PhysicsGeometry2D.h"

#include <memory>
#include <string>
#include <vector>

class PhysicsWorld2D;
class Rigidbody2D;
class Transform;

// Base of the collision shapes. A shape moves with the nearest Rigidbody2D on its object or above
// it; without one it stays fixed where its transform puts it. A trigger shape only reports
// overlaps; a solid one collides and reports contacts. The object's scale applies to the shape.
class Collider2D : public Component {
  public:
    Collider2D();
    ~Collider2D() override;

    Vec2 offset() const { return offsetValue; }
    void SetOffset(Vec2 value);
    bool IsTrigger() const { return trigger; }
    void SetTrigger(bool value);
    float friction() const { return frictionValue; }
    void SetFriction(float value);
    float bounciness() const { return bouncinessValue; }
    void SetBounciness(float value);
    float density() const { return densityValue; }
    void SetDensity(float value);

    Rigidbody2D* attachedRigidbody() const { return attached; }
    bool IsInWorld() const;
    // The world-space box around the shape as its transform places it now.
    Bounds2D bounds() const;

    // The convex pieces of the shape mapped by `toSpace` from this object's local space; false,
    // with the reason in `problem`, when the shape cannot be simulated.
    virtual bool BuildPieces(const Affine2D& toSpace, std::vector<ShapePiece2D>& out,
                             std::string& problem) const = 0;

    void OnEnabled() override;
    void OnDisabled() override;

  protected:
    void ShapeChanged();

  private:
    friend class PhysicsWorld2D;
    friend struct PhysicsBodies2D;
    struct Simulation; // the simulation's pieces of the shape (PhysicsInternal2D.h)

    Vec2 offsetValue{};
    bool trigger = false;
    float frictionValue = 0.4f;
    float bouncinessValue = 0;
    float densityValue = 1;

    // Kept by the physics world.
    PhysicsWorld2D* world = nullptr;
    Rigidbody2D* attached = nullptr;
    std::unique_ptr<Simulation> sim;
    std::vector<ShapePiece2D> builtPieces;
    Affine2D builtFrame;
    unsigned syncedVersion = 0;
    const Transform* syncedParent = nullptr;
    std::string lastProblem; // reported once until the shape changes
};
