#pragma once
#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/Ref.h"

#include <cstdint>

class GameObject;
class LineRenderer;

// A ring that spreads out from an antenna while the player is near and starts again from the
// centre once it reaches its full size; its edge wobbles over time. Away from the player it keeps
// its last drawing.
class RadioWaveView : public Component {
  public:
    float activationDistance = 5;
    int32_t segments = 100;
    float waveSpeed = 5; // units per second
    float maxRadius = 10;
    float waveWidth = 0.1f;
    int32_t sortingOrder = 50;
    float waveDistortion = 0.5f;
    float distortionSpeed = 2;
    Color lineColor{1, 1, 1, 1};
    Ref<LineRenderer> lineRenderer;
    Ref<GameObject> player;
    float currentRadius = 0;

    void OnStart() override;
    void OnFrame() override;
    void CreateWave();

  protected:
    // The player found and the ring's line set up; false (with the message) without a player.
    bool SetUpWave();
};
