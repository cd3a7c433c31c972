#pragma once
#include "platform/Component.h"

// Runs the cold-start rule when its scene object starts.
class SceneController : public Component {
  public:
    void OnStart() override;
};
