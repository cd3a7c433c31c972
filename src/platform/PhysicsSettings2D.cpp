/*
 * Keeps a gravity value and hands it to the physics world of its object's scene, when it is
 * changed while enabled or when the component becomes enabled.
 */
#include "platform/PhysicsSettings2D.h"

#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/PhysicsWorld2D.h"

namespace {
const auto reg = ComponentType<PhysicsSettings2D>("PhysicsSettings2D")
                     .Setter<Vec2>("gravity", [](PhysicsSettings2D& s, const Vec2& v) { s.SetGravity(v); });
}

void PhysicsSettings2D::SetGravity(Vec2 value) {
    // Stored first, so a value set while disabled waits for OnEnabled.
    gravityValue = value;
    if (IsActiveAndEnabled())
        if (Scene* s = gameObject().scene()) PhysicsWorld2D::Of(*s).SetGravity(value);
}

void PhysicsSettings2D::OnEnabled() {
    if (Scene* s = gameObject().scene()) PhysicsWorld2D::Of(*s).SetGravity(gravityValue);
}
