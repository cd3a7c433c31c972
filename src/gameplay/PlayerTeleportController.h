#pragma once
#include "platform/Component.h"

#include <string>

class GameObject;

// Moves the player from the teleport gate it enters to another gate picked at random; the gates
// re-arm 2 seconds after the player has left one, so arriving does not send it straight back.
class PlayerTeleportController : public Component {
  public:
    static constexpr float REARM_SECONDS = 2.0f;
    static constexpr float VFX_SECONDS = 1.0f;

    bool canTeleport = true;
    std::string vfxTeleport;

    void OnOverlapBegin(GameObject& other) override;
    void OnOverlapEnd(GameObject& other) override;
    void EnableTeleport() { canTeleport = true; }
};
