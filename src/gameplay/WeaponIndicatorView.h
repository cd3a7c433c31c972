#pragma once
#include "platform/Component.h"

#include <cstdint>
#include <string>

// The HUD's weapon line: both weapons with their keys, the one the player has chosen lit, so a
// keyboard player sees what the fire key will use. It writes the text label on its own object.
class WeaponIndicatorView : public Component {
  public:
    void OnLateFrame() override;
    // The label text for a chosen weapon id (1 main, 2 super).
    static std::string Text(int32_t weaponId);

  private:
    int32_t shownWeapon = -1;
};
