#pragma once
#include "foundation/SceneObjectNamesEnum.h"
#include "platform/Component.h"
#include "platform/Ref.h"

#include <string>

class Animator;

// On the player: an electron's touch freezes (level 13) or burns the player for 3 seconds. Only its
// movement stops (the player reads isFrozen); contacts, flashes and hearts still count meanwhile.
class FrizzeView : public Component {
  public:
    std::string tagColission = TagsEnum::ELECTRON;
    Ref<Animator> animator;
    float freezeDuration = 3;
    bool isFrozen = false;

    void OnStart() override;
    void OnFrame() override;
    void OnContactBegin(const Collision2D& collision) override;

  private:
    static Routine Freeze(FrizzeView* self);
    static const char* FrozenTrigger();
};
