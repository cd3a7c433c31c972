#pragma once
#include "platform/Component.h"
#include "platform/Math.h"

// Placed on one object of a scene to set that scene's physics (its gravity) while it is enabled.
class PhysicsSettings2D : public Component {
  public:
    Vec2 gravity() const { return gravityValue; }
    void SetGravity(Vec2 value);

    void OnEnabled() override;

  private:
    Vec2 gravityValue{0, -9.81f};
};
