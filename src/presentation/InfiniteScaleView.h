#pragma once
#include "platform/Component.h"
#include "platform/Math.h"

// Grows the object linearly from scaleA to scaleB, snaps back and grows again, forever (game time).
class InfiniteScaleView : public Component {
  public:
    Vec3 scaleA{1, 1, 1};
    Vec3 scaleB{2, 2, 2};
    float speed = 1;

    void OnStart() override;

  private:
    static Routine Grow(InfiniteScaleView* self);
};
