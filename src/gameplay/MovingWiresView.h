#pragma once
#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"

#include <cstdint>
#include <vector>

class GameObject;
class LineRenderer;

// A loose cable that runs from its object to the right and wiggles, every point with its own
// phase, while the player is near.
class MovingWiresView : public Component {
  public:
    float activationDistance = 5;
    int32_t pointsCount = 10;
    float wireLength = 5;
    float speed = 1;
    Color lineColor{1, 0, 0, 1};
    float amplitude = 0.5f;
    int32_t sortingOrder = 50;
    Ref<LineRenderer> lineRenderer;
    std::vector<Vec2> points;
    std::vector<float> offsets;
    Ref<GameObject> player;

    void OnStart() override;
    void OnFrame() override;

  private:
    // Where point i lies along the wire, from 0 to `wireLength`.
    float Along(int32_t i) const;
};
