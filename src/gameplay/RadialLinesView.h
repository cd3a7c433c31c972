#pragma once
#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"

#include <cstdint>
#include <vector>

class GameObject;
class LineRenderer;

// Flickering spokes around a component while the player is near: dashes run out from the centre
// and in from the rim, each showing on its own half of the spoke, every one drawn as a ray from the
// centre to its tip.
class RadialLinesView : public Component {
  public:
    static constexpr int32_t SORTING_ORDER = 50;
    static constexpr float LINE_WIDTH = 0.05f;

    float activationDistance = 5;
    int32_t numPoints = 50;
    float radius = 5;
    float speed = 1; // units per second
    Color lineColor{1, 1, 1, 1};
    Ref<LineRenderer> lineRenderer;
    std::vector<Vec2> outwardPoints, inwardPoints;
    std::vector<float> outwardDistances, inwardDistances;
    float halfRadius = 2.5f;
    Ref<GameObject> player;

    void OnStart() override;
    void OnFrame() override;

  private:
    Vec2 SpokeEnd(int32_t i, Vec2 centre) const;
};
