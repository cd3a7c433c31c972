#pragma once
#include "platform/Component.h"

// A trip's checkpoint in the level: the Electron running through it completes the trip, when that trip
// is part of the running plan.
class AdventureCheckpointView : public Component {
  public:
    void OnOverlapBegin(GameObject& other) override;
};
