#pragma once
#include "platform/Component.h"
#include "platform/Math.h"

// A breathing scale around the object's starting scale, on unscaled time; a horizontal mirror set by
// other code is kept.
class PulsateSceneObjectView : public Component {
  public:
    float amplitude = 0.05f;
    float period = 1.0f;
    Vec3 initialScale{1, 1, 1};
    float elapsedTime = 0;

    void OnStart() override;
    void OnFrame() override;
};
