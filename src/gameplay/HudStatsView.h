#pragma once
#include "persistence/ChangeEvent.h"
#include "platform/Component.h"

#include <cstdint>
#include <string>

class BaseProgress;

// The HUD's counters: lives, score and super-weapon charges in the labels "HealthText", "ScoreText"
// and "SuperWeaponText" below this object, redrawn when the values change.
class HudStatsView : public Component {
  public:
    void OnStart() override;
    void OnDestroyed() override;

  private:
    void Show(const std::string& labelName, int32_t value);
    ChangeEvent<int32_t>::SubscriptionId healthId = 0, scoreId = 0, weaponId = 0;
};
