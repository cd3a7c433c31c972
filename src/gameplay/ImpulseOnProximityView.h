#pragma once
#include "foundation/SceneObjectNamesEnum.h"
#include "platform/Component.h"
#include "platform/Ref.h"

#include <string>

class Rigidbody2D;

// Pulls the player towards this object (a positive force) or pushes it away, every frame it is near.
class ImpulseOnProximityView : public Component {
  public:
    float checkRadius = 5;
    float impulseForce = 10;
    std::string playerTag = TagsEnum::PLAYER;
    Ref<Rigidbody2D> playerRb;

    void OnFrame() override;
};
