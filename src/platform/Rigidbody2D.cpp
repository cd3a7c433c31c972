/*
 * Holds a physics body's settings and passes them on to a Box2D body that may not exist yet.
 * Setters keep the value in the component and also apply it to the body if there is one, so
 * settings made early are not lost. Velocities are the exception: once a body exists it holds
 * them, and the stored copies serve only until then. Getters read the body as it is, whereas
 * velocity changes, forces and waking first ask the world to bring its bodies up to date. Values
 * that are not finite are logged and ignored, leaving the old ones in place.
 */
#include "platform/Rigidbody2D.h"

#include "platform/ComponentRegistry.h"
#include "platform/EngineLog.h"
#include "platform/GameObject.h"
#include "platform/PhysicsInternal2D.h"

#include <cmath>
#include <nlohmann/json.hpp>

template <>
struct FieldCodec<RigidbodyType2D> {
    // Returns an empty string on success and an error message otherwise, in which case out is left
    // untouched. A value that is not a string matches no name and lands in the error too.
    static std::string Read(const nlohmann::json& value, RigidbodyType2D& out) {
        if (value == "dynamic")
            out = RigidbodyType2D::Dynamic;
        else if (value == "kinematic")
            out = RigidbodyType2D::Kinematic;
        else if (value == "static")
            out = RigidbodyType2D::Static;
        else
            return "expected \"dynamic\", \"kinematic\" or \"static\", got " + value.dump();
        return "";
    }
};

namespace {
using RB = Rigidbody2D;
// Fields go through the public setters, so values set by name get the same checks as calls from
// code and reach a body that already exists.
const auto reg =
    ComponentType<RB>("Rigidbody2D")
        .Setter<RigidbodyType2D>("bodyType", [](RB& r, const RigidbodyType2D& v) { r.SetBodyType(v); })
        .Setter<float>("gravityScale", [](RB& r, const float& v) { r.SetGravityScale(v); })
        .Setter<float>("mass", [](RB& r, const float& v) { r.SetMass(v); })
        .Setter<bool>("useAutoMass", [](RB& r, const bool& v) { r.SetUseAutoMass(v); })
        .Setter<float>("linearDrag", [](RB& r, const float& v) { r.SetLinearDrag(v); })
        .Setter<float>("angularDrag", [](RB& r, const float& v) { r.SetAngularDrag(v); })
        .Setter<bool>("fixedRotation", [](RB& r, const bool& v) { r.SetFixedRotation(v); })
        .Setter<bool>("simulated", [](RB& r, const bool& v) { r.SetSimulated(v); })
        .Setter<bool>("interpolate", [](RB& r, const bool& v) { r.SetInterpolate(v); })
        .Setter<Vec2>("velocity", [](RB& r, const Vec2& v) { r.SetVelocity(v); })
        .Setter<float>("angularVelocity", [](RB& r, const float& v) { r.SetAngularVelocity(v); });

bool Finite(Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}
} // namespace

// The constructor allocates sim, so the other methods test sim->body but not sim itself.
// Constructor and destructor are defined here because the header only declares Simulation, and
// unique_ptr needs the full type to delete it.
Rigidbody2D::Rigidbody2D() : sim(std::make_unique<Simulation>()) {}

Rigidbody2D::~Rigidbody2D() = default;

// Syncs the world when the body is missing, so a push given right after enabling can still find
// one. The result may be null, for instance when the component has no world, and callers must
// check it.
b2Body* PhysicsBodies2D::Live(const Rigidbody2D& rb) {
    if (!rb.sim->body && rb.world) rb.world->Sync();
    return rb.sim->body;
}

// Tests the body, not the world pointer, so it can be false although a world is already set.
bool Rigidbody2D::IsInWorld() const {
    return sim->body != nullptr;
}

void Rigidbody2D::OnEnabled() {
    if (Scene* s = gameObject().scene()) PhysicsWorld2D::Of(*s).Add(*this);
}

void Rigidbody2D::OnDisabled() {
    if (world) world->Remove(*this);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D value) {
    type = value;
    if (!sim->body) return;
    sim->body->SetType(PhysicsBodies2D::TypeOf(value));
    // Box2D recomputes the mass from the shapes when the type changes, which would discard a mass
    // set by hand, so it is applied again.
    PhysicsBodies2D::ApplyMass(*this);
}

void Rigidbody2D::SetGravityScale(float value) {
    if (!std::isfinite(value)) {
        EngineLog::Error("Rigidbody2D on '" + gameObject().name + "': gravity scale must be finite");
        return;
    }
    gravity = value;
    if (sim->body) {
        sim->body->SetGravityScale(value);
        // Changing the scale does not wake a Box2D body by itself; a sleeping one would stay where
        // it is.
        sim->body->SetAwake(true);
    }
}

void Rigidbody2D::SetFixedRotation(bool value) {
    rotationFixed = value;
    if (!sim->body) return;
    sim->body->SetFixedRotation(value);
    // Box2D also resets the mass data when fixed rotation is switched.
    PhysicsBodies2D::ApplyMass(*this);
}

void Rigidbody2D::SetSimulated(bool value) {
    isSimulated = value;
    if (sim->body) sim->body->SetEnabled(value);
}

// With automatic mass the body's own figure counts, which Box2D gives as 0 for static and
// kinematic bodies. Before a body exists, massValue is returned in either mode.
float Rigidbody2D::mass() const {
    if (autoMass && sim->body) return sim->body->GetMass();
    return massValue;
}

void Rigidbody2D::SetMass(float value) {
    // Negating value > 0 catches NaN as well as zero and negatives; isfinite is left to catch
    // infinity.
    if (!(value > 0) || !std::isfinite(value)) {
        EngineLog::Error("Rigidbody2D on '" + gameObject().name + "': mass must be positive, got " +
                         PhysicsGeometry2D::Text(value) + "; it stays " + PhysicsGeometry2D::Text(massValue));
        return;
    }
    massValue = value;
    PhysicsBodies2D::ApplyMass(*this);
}

void Rigidbody2D::SetUseAutoMass(bool value) {
    autoMass = value;
    PhysicsBodies2D::ApplyMass(*this);
}

void Rigidbody2D::SetLinearDrag(float value) {
    if (!(value >= 0) || !std::isfinite(value)) {
        EngineLog::Error("Rigidbody2D on '" + gameObject().name + "': drag must be zero or more");
        return;
    }
    linearDamping = value;
    if (sim->body) sim->body->SetLinearDamping(value);
}

void Rigidbody2D::SetAngularDrag(float value) {
    if (!(value >= 0) || !std::isfinite(value)) {
        EngineLog::Error("Rigidbody2D on '" + gameObject().name + "': angular drag must be zero or more");
        return;
    }
    angularDamping = value;
    if (sim->body) sim->body->SetAngularDamping(value);
}

Vec2 Rigidbody2D::velocity() const {
    return sim->body ? ToVec(sim->body->GetLinearVelocity()) : storedVelocity;
}

void Rigidbody2D::SetVelocity(Vec2 value) {
    if (!Finite(value)) {
        EngineLog::Error("Rigidbody2D on '" + gameObject().name + "': velocity must be finite");
        return;
    }
    if (b2Body* b = PhysicsBodies2D::Live(*this))
        b->SetLinearVelocity(ToB2(value));
    else
        storedVelocity = value;
}

float Rigidbody2D::angularVelocity() const {
    // Both sources are in radians per second, so one division converts either: a stored 3.14159
    // reads as about 180.
    return (sim->body ? sim->body->GetAngularVelocity() : storedAngularVelocity) / kDegToRad;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    if (!std::isfinite(degreesPerSecond)) {
        EngineLog::Error("Rigidbody2D on '" + gameObject().name + "': angular velocity must be finite");
        return;
    }
    if (b2Body* b = PhysicsBodies2D::Live(*this))
        b->SetAngularVelocity(degreesPerSecond * kDegToRad);
    else
        storedAngularVelocity = degreesPerSecond * kDegToRad;
}

// Without a body the force is dropped, not stored as a velocity would be. On a 2 kg dynamic body
// an impulse of 6 changes the speed by 3 at once, while a force of 6 over a step of 0.02 s changes
// it by 0.06 before drag. The true argument wakes a sleeping body.
void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
    if (!Finite(force)) {
        EngineLog::Error("Rigidbody2D on '" + gameObject().name + "': force must be finite");
        return;
    }
    b2Body* b = PhysicsBodies2D::Live(*this);
    if (!b) return;
    if (mode == ForceMode2D::Impulse)
        b->ApplyLinearImpulseToCenter(ToB2(force), true);
    else
        b->ApplyForceToCenter(ToB2(force), true);
}

// Has no effect on a body with fixed rotation, since Box2D gives it no inverse inertia.
void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    if (!std::isfinite(torque)) {
        EngineLog::Error("Rigidbody2D on '" + gameObject().name + "': torque must be finite");
        return;
    }
    b2Body* b = PhysicsBodies2D::Live(*this);
    if (!b) return;
    if (mode == ForceMode2D::Impulse)
        b->ApplyAngularImpulse(torque, true);
    else
        b->ApplyTorque(torque, true);
}

Vec2 Rigidbody2D::position() const {
    return sim->body ? ToVec(sim->body->GetPosition()) : transform().position().xy();
}

float Rigidbody2D::rotation() const {
    // Box2D does not wrap angles, so a spinning body can report more than 360 degrees.
    return sim->body ? sim->body->GetAngle() / kDegToRad : transform().eulerAngles().z;
}

bool Rigidbody2D::IsSleeping() const {
    return sim->body && !sim->body->IsAwake();
}

void Rigidbody2D::WakeUp() {
    if (b2Body* b = PhysicsBodies2D::Live(*this)) b->SetAwake(true);
}
