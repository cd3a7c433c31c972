#pragma once
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"

#include <cstdint>
#include <deque>
#include <string>

class GameObject;
class LineRenderer;

// Circles its object around a centre in the screen plane, turned to keep one face to its path,
// and can leave a glowing trail behind it. With random parameters it picks its own orbit.
class CircleMovement : public Component {
  public:
    static constexpr float RAD_TO_DEG = 57.29578f;
    // Height above which a random orbit's lowest point is kept when it would dip below the ground.
    static constexpr float LIFT_HEIGHT = 1.5f;
    static constexpr float RANDOM_ORBIT_HEIGHT = 5;

    Vec3 center{-1, 0, 0.37f};       // editor; x and y are the orbit's centre, z is kept by the object
    float speed = 1;                 // editor, radians per second
    float angle = 0;                 // editor, radians
    float dAngle = -90;              // editor, degrees
    float radius = 500;              // editor
    int32_t spin = 1;                // editor, +1 counter-clockwise, -1 clockwise
    std::string hitVFXTemplate;      // editor
    bool isInitRandomParams = false; // editor
    // Name of the scene object that draws the trail; empty: no trail.
    std::string targetObjectTrajectoryVisualizer; // editor
    // The trail keeps only its newest points: two seconds of a 60 fps orbit.
    int32_t maxTrailPoints = 120; // editor
    Ref<LineRenderer> lineRenderer;
    std::deque<Vec2> positions;

    void OnStart() override;
    void OnEnabled() override;
    void OnFrame() override;
    void OnContactBegin(const Collision2D& collision) override;
    void OnOverlapBegin(GameObject& other) override;

  private:
    void RollRandomParams();
    void AppendTrailPoint(Vec2 point);
    void OnHit(GameObject& other);
};
