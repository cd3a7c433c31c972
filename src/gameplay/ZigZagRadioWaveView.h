#pragma once
#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/Ref.h"

#include <cstdint>

class GameObject;
class LineRenderer;

// A rippling ring that spreads out while the player is near and starts again from the centre;
// its edge ripples many times around the turn.
class ZigZagRadioWaveView : public Component {
  public:
    float activationDistance = 5;
    int32_t segments = 100;
    float waveSpeed = 2;
    float maxRadius = 5;
    float waveWidth = 0.05f;
    int32_t sortingOrder = 50;
    float waveFrequency = 1;
    float waveAmplitude = 0.2f;
    Color lineColor{1, 0, 0, 1};
    Ref<LineRenderer> lineRenderer;
    float currentRadius = 0;
    Ref<GameObject> player;

    void OnStart() override;
    void OnFrame() override;
    void CreateWave();
};
