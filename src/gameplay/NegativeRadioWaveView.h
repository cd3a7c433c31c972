#pragma once
#include "gameplay/RadioWaveView.h"

class BaseInputController;

// A ring that closes in on its centre while the player is within reach and holds the player's
// speed at half meanwhile; on leaving, the player gets its normal speed back once.
class NegativeRadioWaveView : public RadioWaveView {
  public:
    static constexpr float ENEMY_INFLUENCE_SPEED_COEFF = 0.5f;

    Ref<BaseInputController> playerController;
    bool isSpeedChanged = false;

    NegativeRadioWaveView() { lineColor = {1, 0, 0, 1}; }
    void OnStart() override;
    void OnFrame() override;
};
