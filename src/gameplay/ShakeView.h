#pragma once
#include "foundation/SceneObjectNamesEnum.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"

#include <string>

class GameObject;

// Shakes the player sideways while it is near: one more shake routine starts in every frame the
// player is in range, all sharing one origin.
class ShakeView : public Component {
  public:
    std::string tagObgectForFrizze = TagsEnum::PLAYER;
    float shakeAmplitude = 0.5f;
    float shakeDuration = 3;
    float shakeInterval = 1;
    float detectionRange = 5;
    Ref<GameObject> obgectForFrizzeTransform;
    Vec3 originalPosition{};

    void OnStart() override;
    void OnFrame() override;
    int runningShakes() const { return shakes; }

  private:
    static Routine Shake(ShakeView* self);
    int shakes = 0;
};
