/*
 * Declares the player component on top of BaseInputController, with its tuning constants, cached
 * components and damage state. The overridden callbacks are the entry points, and the private
 * handlers do the work for each kind of object. isDamaged and blinkRoutine are both managed by
 * SetDamage and ResetDamage, so a change to one should keep the other in step.
 */
#pragma once
#include "gameplay/BaseInputController.h"
#include "platform/Ref.h"

#include <string>

class Animator;
class FrizzeView;
class GameObject;
class ScaleSceneObjectView;
class SpriteRenderer;

// The Electron: what happens when it meets the world (enemy damage with an invulnerable blink,
// flashes and hearts, hidden platforms and secret walls, riding platforms), its run/jump
// animations and the super weapon that clears the enemies around it.
class PlayerController : public BaseInputController {
  public:
    static constexpr float DAMAGE_SECONDS = 2.0f;
    static constexpr float HEART_RETURN_SECONDS = 20.0f;
    static constexpr float MAX_SWEEP_PAUSE = 0.5f;
    static constexpr float DAMAGE_RUMBLE_LOW = 0.5f;
    static constexpr float DAMAGE_RUMBLE_HIGH = 0.8f;
    static constexpr int DAMAGE_RUMBLE_MS = 250;

    Ref<Animator> animator;
    Ref<GameObject> superWeaponVfx;
    Ref<ScaleSceneObjectView> useSuperWeaponVfx;
    // The const members cannot be changed per object at run time, and they rule out assigning one
    // controller to another.
    const float delayDestroyVfxOfItems = 0;
    const float maxDestanceFrDestroyEnemy = 15;
    // Set by the first controller created and cleared only by that same one.
    static inline Ref<PlayerController> Instance;
    Ref<FrizzeView> frizzeView;
    bool isDamaged = false;
    Ref<SpriteRenderer> playerSpriteRenderer;
    const float blinkPeriod = 0.15f;

    void OnCreated() override;
    void OnStart() override;
    void OnFrame() override;
    void OnContactBegin(const Collision2D& collision) override;
    void OnContactEnd(const Collision2D& collision) override;
    void OnOverlapBegin(GameObject& other) override;
    void OnDestroyed() override;

    void FireSuperWeapon() override;
    void SetDamage();
    void ResetDamage();
    void KillAllEnimes(Ref<GameObject> vfx, const std::string& sfxName);
    void ReactivateAfterDelay(GameObject& obj, float delay);
    void HideChestAlert();

  private:
    void SwitchAnimation();
    bool IsFrozen() const;
    void TakeFlash(GameObject& flash);
    void TakeHeart(GameObject& heart);
    void Reveal(GameObject& hidden, float alpha);
    void SetAlpha(float alpha);
    // The routines are static and get the component as a raw pointer, so they rely on OnDestroyed
    // to stop them.
    static Routine Blink(PlayerController* self);
    static Routine Reactivate(PlayerController* self, Ref<GameObject> obj, float delay);
    static Routine Sweep(PlayerController* self, std::string sfxName);
    // Empty while no blink is running.
    RoutineHandle blinkRoutine;
};
