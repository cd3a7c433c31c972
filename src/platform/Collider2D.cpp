/*
 * Holds the settings that all collision shapes share and passes changes on to the physics world.
 * Enabling adds the shape to its scene's world and disabling removes it; in between, a setter
 * stores its value and calls ShapeChanged. A refused number is logged and leaves the old value in
 * place.
 */
#include "platform/Collider2D.h"

#include "platform/EngineLog.h"
#include "platform/GameObject.h"
#include "platform/PhysicsInternal2D.h"

#include <cmath>

Collider2D::Collider2D() : sim(std::make_unique<Simulation>()) {}

// Simulation is only declared in the header, and the unique_ptr needs the full type to delete it.
Collider2D::~Collider2D() = default;

bool Collider2D::IsInWorld() const {
    return !sim->fixtures.empty();
}

void Collider2D::OnEnabled() {
    if (Scene* s = gameObject().scene()) PhysicsWorld2D::Of(*s).Add(*this);
}

void Collider2D::OnDisabled() {
    if (world) world->Remove(*this);
}

// Forgetting the last problem lets the changed shape report one again, even if the text is the
// same.
void Collider2D::ShapeChanged() {
    lastProblem.clear();
    if (world) world->ShapeChanged(*this);
}

void Collider2D::SetOffset(Vec2 value) {
    if (!std::isfinite(value.x) || !std::isfinite(value.y)) {
        EngineLog::Error("Collision shape on '" + gameObject().name + "': offset must be finite");
        return;
    }
    offsetValue = value;
    ShapeChanged();
}

void Collider2D::SetTrigger(bool value) {
    trigger = value;
    ShapeChanged();
}

void Collider2D::SetFriction(float value) {
    // NaN fails `>= 0` and infinity fails isfinite, so neither is stored.
    if (!(value >= 0) || !std::isfinite(value)) {
        EngineLog::Error("Collision shape on '" + gameObject().name + "': friction must be zero or more");
        return;
    }
    frictionValue = value;
    ShapeChanged();
}

void Collider2D::SetBounciness(float value) {
    if (!(value >= 0) || !std::isfinite(value)) {
        EngineLog::Error("Collision shape on '" + gameObject().name + "': bounciness must be zero or more");
        return;
    }
    bouncinessValue = value;
    ShapeChanged();
}

void Collider2D::SetDensity(float value) {
    if (!(value >= 0) || !std::isfinite(value)) {
        EngineLog::Error("Collision shape on '" + gameObject().name + "': density must be zero or more");
        return;
    }
    densityValue = value;
    ShapeChanged();
}

// Builds fresh pieces from the current transform, so it also works outside a world. A shape that
// cannot be built gives a box of zero size at the object's position, without the offset.
Bounds2D Collider2D::bounds() const {
    std::vector<ShapePiece2D> pieces;
    std::string problem;
    if (!BuildPieces(Affine2D::Of(transform()), pieces, problem)) {
        const Vec2 at = transform().position().xy();
        return {at, at};
    }
    return PhysicsGeometry2D::BoundsOf(pieces);
}
