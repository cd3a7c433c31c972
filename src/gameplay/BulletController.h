#pragma once
#include "platform/Component.h"
#include "platform/Ref.h"

class GameObject;

// The hit rule of every bullet, the player's and the boss's alike: it hurts the boss or the player,
// whichever did not fire it, and flies through everything else until it expires.
class BulletController : public Component {
  public:
    static constexpr float LIFETIME_SECONDS = 3.0f;

    Ref<GameObject> emmiter;

    void OnStart() override;
    void OnOverlapBegin(GameObject& other) override;

  private:
    void Spend();
    bool isSpent = false;
};
