#pragma once
#include "platform/Component.h"
#include "platform/Ref.h"

#include <string>

class Animator;

// On the player: an electron's touch freezes (level 13) or burns the player for 3 seconds, with
// its PlayerController switched off meanwhile.
class FrizzeView : public Component {
  public:
    std::string tagColission = "Electron";
    Ref<Animator> animator;
    float freezeDuration = 3;
    bool isFrozen = false;
    Ref<Component> playerMovement; // the player's PlayerController, found by its registered name

    void OnStart() override;
    void OnFrame() override;
    void OnContactBegin(const Collision2D& collision) override;

  private:
    static Routine Freeze(FrizzeView* self);
    static const char* FrozenTrigger();
};
