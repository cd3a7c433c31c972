#pragma once
#include "platform/Component.h"

// Runs the cold-start rule as soon as its scene object is created.
class CheckDefaultScene : public Component {
  public:
    bool isCheck = true;
    void OnCreated() override;
};
