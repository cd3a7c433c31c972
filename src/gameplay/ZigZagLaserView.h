#pragma once
#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"

#include <cstdint>
#include <vector>

class GameObject;
class LineRenderer;

// A crackling laser while the player is near: a new random zigzag from the object ten times a
// second. It is a warning drawing only; it has no collider and does not hurt.
class ZigZagLaserView : public Component {
  public:
    static constexpr float CHECK_INTERVAL = 0.1f;
    static constexpr float LINE_WIDTH = 0.1f;

    float activationDistance = 5;
    int32_t zigzagSegments = 10;
    float segmentLength = 1;
    float maxAngle = 45; // degrees
    float laserDuration = 0.1f;
    Color lineColor{1, 0, 0, 1};
    int32_t sortingOrder = 50;
    std::vector<Vec2> positions;
    Ref<LineRenderer> lineRenderer;
    Ref<GameObject> player;
    bool isShooting = false;

    void OnStart() override;

  private:
    static Routine CheckDistanceAndShootLaser(ZigZagLaserView* self);
    static Routine ShootZigzagLaser(ZigZagLaserView* self);
    void DrawZigzag();
    RoutineHandle laserRoutine{};
};
