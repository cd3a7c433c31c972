#pragma once
#include "platform/Component.h"
#include "platform/Ref.h"

class GameObject;
class SpriteRenderer;

// A short flash of the whole screen when the player comes near, at most once per cooldown. The
// flash is the scene's "LightFlash" sprite, shared by every flash view of the scene.
class FlashEffectView : public Component {
  public:
    static constexpr float TRIGGER_DISTANCE = 5;
    static constexpr float FLASH_DURATION = 0.2f;

    float cooldownTime = 2;
    Ref<SpriteRenderer> spriteRenderer;
    Ref<GameObject> player;
    bool isOnCooldown = false;

    void OnStart() override;
    void OnFrame() override;
    void TriggerFlash();
    void RemoveFlash();
    void ResetCooldown();
};
