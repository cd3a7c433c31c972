#pragma once
#include "platform/Component.h"

// A corkscrew shot: flies along the way its object faces while looping around that line.
class SpiralMovement : public Component {
  public:
    float speed = 1;             // editor
    float spiralRadius = 2;      // editor
    float spiralSpeed = 2;       // editor, radians per second
    float spiralDistance = 0.5f; // editor; depth per loop, unused by the side view
    float time = 0;

    void OnStart() override;
    void OnFrame() override;
};
