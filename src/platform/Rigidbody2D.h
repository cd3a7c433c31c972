#pragma once
#include "platform/Component.h"
#include "platform/Math.h"

#include <memory>
#include <vector>

class Collider2D;
class PhysicsWorld2D;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
enum class ForceMode2D { Force, Impulse };

// A physics body. Shapes on this object and on its children (down to the next body) move with it.
// Dynamic bodies fall and are pushed; kinematic bodies move only by their velocity or by code;
// static bodies stay where their transform puts them. Moving the transform teleports the body.
class Rigidbody2D : public Component {
  public:
    Rigidbody2D();
    ~Rigidbody2D() override;

    RigidbodyType2D bodyType() const { return type; }
    void SetBodyType(RigidbodyType2D value);
    float gravityScale() const { return gravity; }
    void SetGravityScale(float value);
    bool fixedRotation() const { return rotationFixed; }
    void SetFixedRotation(bool value);
    // A body that is not simulated keeps its settings but takes no part in collisions or queries.
    bool simulated() const { return isSimulated; }
    void SetSimulated(bool value);
    // The mass in kg; with useAutoMass it follows from the shapes' areas and densities instead.
    float mass() const;
    void SetMass(float value);
    bool useAutoMass() const { return autoMass; }
    void SetUseAutoMass(bool value);
    float linearDrag() const { return linearDamping; }
    void SetLinearDrag(float value);
    float angularDrag() const { return angularDamping; }
    void SetAngularDrag(float value);
    // Whether a dynamic body is drawn between physics steps when the display runs at another rate.
    bool interpolate() const { return smooth; }
    void SetInterpolate(bool value) { smooth = value; }

    Vec2 velocity() const;
    void SetVelocity(Vec2 value);
    // Degrees per second, counter-clockwise.
    float angularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);
    // A force acts over the next step; an impulse changes the momentum at once. Only dynamic bodies respond.
    void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

    // The body's pose in the simulation (the transform's until the body exists).
    Vec2 position() const;
    float rotation() const;
    bool IsSleeping() const;
    void WakeUp();
    bool IsInWorld() const;

    void OnEnabled() override;
    void OnDisabled() override;

  private:
    friend class PhysicsWorld2D;
    friend struct PhysicsBodies2D;
    struct Simulation; // the simulation's body (PhysicsInternal2D.h)

    RigidbodyType2D type = RigidbodyType2D::Dynamic;
    float gravity = 1;
    float massValue = 1;
    float linearDamping = 0;
    float angularDamping = 0.05f;
    bool rotationFixed = false;
    bool isSimulated = true;
    bool autoMass = false;
    bool smooth = true;
    Vec2 storedVelocity{};
    float storedAngularVelocity = 0; // radians per second, as the simulation keeps it

    // Kept by the physics world.
    PhysicsWorld2D* world = nullptr;
    std::unique_ptr<Simulation> sim;
    std::vector<Collider2D*> colliders;
    unsigned syncedVersion = 0;
    Vec2 stepStart{}, stepEnd{};
};
