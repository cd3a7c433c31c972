/*
 * Runs the player's reactions to contacts, pickups and enemies, along with its animations and
 * super weapon. Contact and overlap callbacks sort the other object by tag and pass it to handlers
 * that change health or score through ProgressSystem and report through PlayerFeedback. Effects
 * that last longer than a frame, such as the blink, the return of a heart and the sweep over
 * enemies, run as routines on this component and end when it is destroyed. OnStart looks up the
 * components that these handlers use, and most of them are tested for null before use.
 */
#include "gameplay/PlayerController.h"

#include "foundation/BalanceSystem.h"
#include "foundation/DebugSystem.h"
#include "foundation/SceneObjectNamesEnum.h"
#include "gameplay/FrizzeView.h"
#include "gameplay/GameManager.h"
#include "gameplay/GameplayLinks.h"
#include "gameplay/PlayerFeedback.h"
#include "persistence/ProgressSystem.h"
#include "platform/Animator.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Gamepad.h"
#include "platform/Random.h"
#include "platform/Rigidbody2D.h"
#include "platform/SceneManager.h"
#include "platform/SpriteRenderer.h"
#include "platform/Time.h"
#include "presentation/AudioClipsEnum.h"
#include "presentation/ScaleSceneObjectView.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace {
const auto reg = ComponentType<PlayerController>("PlayerController")
                     .Field("keyboardSpeedHorizontal", &PlayerController::keyboardSpeedHorizontal)
                     .Field("speed", &PlayerController::speed)
                     .Field("dSpeed", &PlayerController::dSpeed)
                     .Field("jumpSpeed", &PlayerController::jumpSpeed)
                     .Field("joystickTemplate", &PlayerController::joystickTemplate);

constexpr const char* SUPER_WEAPON_VFX_NAME = ObjectNamesEnum::SUPER_WEAPON_VFX;
constexpr float SUPER_WEAPON_VFX_TILT = 60;

void ShowPlayerVfx() {
    if (auto* manager = GameManager::Instance.get()) manager->ShowPlayerVfx();
}

float Distance(Vec3 a, Vec3 b) {
    const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}
} // namespace

void PlayerController::OnCreated() {
    if (Instance && Instance.get() != this) {
        SceneManager::Instance().Destroy(gameObject());
        return;
    }
    Instance = this;
}

void PlayerController::OnStart() {
    DebugSystem::Instance().Log("PlayerController.BaseInputController.Start");
    BaseInputController::OnStart();
    animator = gameObject().GetComponent<Animator>();
    // Searched among inactive objects as well, since the effect is switched off below and may
    // start that way.
    superWeaponVfx = SceneManager::Instance().Find(SUPER_WEAPON_VFX_NAME, true);
    if (superWeaponVfx) {
        // Only the x angle is replaced; y and z keep the values set in the scene.
        Vec3 angles = superWeaponVfx->transform.localEulerAngles();
        angles.x = SUPER_WEAPON_VFX_TILT;
        superWeaponVfx->transform.SetLocalEulerAngles(angles);
        // Stays null when the effect object or this component is missing, and FireSuperWeapon then
        // fires without the effect.
        useSuperWeaponVfx = superWeaponVfx->GetComponent<ScaleSceneObjectView>();
        superWeaponVfx->SetActive(false);
    } else {
        DebugSystem::Instance().Error(std::string(SUPER_WEAPON_VFX_NAME) + " not found");
    }
    SetCurrentWeaponId(BalanceSystem::SUPER_WEAPON);
    frizzeView = gameObject().GetComponent<FrizzeView>();
    playerSpriteRenderer = gameObject().GetComponent<SpriteRenderer>();
    // Comes after the sprite lookup because it resets the sprite's alpha to 1.
    ResetDamage();
}

void PlayerController::OnFrame() {
    // A frozen Electron neither runs, jumps nor shoots; its contacts and pickups still count.
    if (!GameplayLinks::IsPlayRunning() || IsFrozen()) return;
    BaseInputController::OnFrame();
    // Runs after the base class has handled this frame's input, so the animation follows the
    // newest running and jumping state.
    SwitchAnimation();
}

void PlayerController::SwitchAnimation() {
    if (!animator) return;
    if (!isJumping)
        animator->SetTrigger(isRunning ? "ToRun" : "ToIdle");
    else
        animator->SetTrigger(body && body->velocity().y > 0 ? "ToUp" : "ToDown");
}

bool PlayerController::IsFrozen() const {
    return frizzeView && frizzeView->isFrozen;
}

void PlayerController::OnContactBegin(const Collision2D& collision) {
    // Any contact ends the jump, whatever the other object is or which side was touched.
    isJumping = false;
    if (!collision.other) return;
    GameObject& other = *collision.other;
    // isDamaged blocks further hits for DAMAGE_SECONDS, and a frozen player takes none.
    if (other.CompareTag(TagsEnum::ENEMY) && !IsFrozen() && !isDamaged) {
        ShowPlayerVfx();
        PlayerFeedback::PlaySfx(AudioClipsEnum::DAMAGE_SFX);
        SetDamage();
        auto& health = ProgressSystem::Instance().Health;
        // At zero health the effect, sound and blink still play, but health stays as it is and no
        // pop-up appears.
        if (!health.IsZero()) {
            health.Inc(BalanceSystem::PROGRESS_HEALTH_VALUE_BY_ONE_ENEMY_COLISSION);
            PlayerFeedback::ScorePopup(other.transform.position(),
                                       BalanceSystem::PROGRESS_HEALTH_VALUE_BY_ONE_ENEMY_COLISSION);
        }
    }
    // Reveal clears the tag, so the platform check below does not match this object and the player
    // is not attached to it.
    if (other.CompareTag(TagsEnum::INVISIBLE_PLATFORM)) Reveal(other, 1);
    if (other.CompareTag(TagsEnum::PLATFORM)) {
        // As a child of the platform the player is carried along by its movement.
        transform().SetParent(&other.transform, true);
        isOnPlatform = true;
    }
}

void PlayerController::OnContactEnd(const Collision2D& collision) {
    if (!collision.other || !collision.other->CompareTag(TagsEnum::PLATFORM)) return;
    // A platform switched off under the player keeps carrying it until it is back.
    if (!collision.other->activeInHierarchy()) return;
    // Leaving one platform while already riding the next must not drop the player off that one.
    if (transform().parent() != &collision.other->transform) return;
    transform().SetParent(nullptr, true);
    isOnPlatform = false;
}

void PlayerController::OnOverlapBegin(GameObject& other) {
    // A pickup with two shapes reports twice before its removal at the end of the frame.
    if (other.IsDestroying()) return;
    if (other.CompareTag(TagsEnum::COIN))
        TakeFlash(other);
    else if (other.CompareTag(TagsEnum::HEALTH))
        TakeHeart(other);
    else if (other.CompareTag(TagsEnum::SECRET_WALL))
        Reveal(other, 0);
}

void PlayerController::TakeFlash(GameObject& flash) {
    PlayerFeedback::PlaySfx(AudioClipsEnum::TAKE_SFX);
    ProgressSystem::Instance().Score.Inc(BalanceSystem::PROGRESS_SCORE_VALUE_BY_ONE_FLASH);
    PlayerFeedback::ScorePopup(flash.transform.position(), BalanceSystem::PROGRESS_SCORE_VALUE_BY_ONE_FLASH);
    HideChestAlert();
    // Comes after HideChestAlert, which expects the flash still to be among the tagged objects.
    SceneManager::Instance().Destroy(flash);
    if (auto* manager = GameManager::Instance.get()) manager->DecrementCurrentFlashes(1);
}

void PlayerController::TakeHeart(GameObject& heart) {
    PlayerFeedback::PlaySfx(AudioClipsEnum::TAKE_SFX);
    ProgressSystem::Instance().Health.Inc(BalanceSystem::PROGRESS_HEALTH_VALUE_BY_ONE_HEART);
    PlayerFeedback::ScorePopup(heart.transform.position(), BalanceSystem::PROGRESS_HEALTH_VALUE_BY_ONE_HEART);
    // Hearts are switched off rather than destroyed, so the same object can come back after
    // HEART_RETURN_SECONDS.
    heart.SetActive(false);
    ReactivateAfterDelay(heart, HEART_RETURN_SECONDS);
}

// Alpha 1 makes a hidden platform visible, while alpha 0 makes a secret wall vanish. Only the
// alpha changes here; the object stays active.
void PlayerController::Reveal(GameObject& hidden, float alpha) {
    PlayerFeedback::PlaySfx(AudioClipsEnum::CURE_SFX);
    if (auto* sprite = hidden.GetComponent<SpriteRenderer>()) sprite->color.a = alpha;
    ShowPlayerVfx();
    // Without its tag the object is not matched again, so the sound and effect play once per
    // object.
    hidden.tag = TagsEnum::UNTAGGED;
}

void PlayerController::HideChestAlert() {
    // The flash being taken still counts: its removal waits for the end of the frame.
    if (SceneManager::Instance().FindAllWithTag(TagsEnum::COIN).size() != 1) return;
    if (GameObject* alert = SceneManager::Instance().Find(ObjectNamesEnum::CHEST_ALERT))
        alert->SetActive(false);
}

void PlayerController::ReactivateAfterDelay(GameObject& obj, float delay) {
    // The wait runs on the player's component, so destroying the player also cancels the returns
    // still pending.
    StartRoutine(Reactivate(this, Ref<GameObject>(&obj), delay));
}

Routine PlayerController::Reactivate(PlayerController*, Ref<GameObject> obj, float delay) {
    co_await Seconds{delay};
    // The object may have been destroyed during the wait, which the Ref shows.
    if (obj) obj->SetActive(true);
}

void PlayerController::SetDamage() {
    // Stops the old blink first, so two routines never write the alpha at once.
    if (blinkRoutine) StopRoutine(blinkRoutine);
    blinkRoutine = StartRoutine(Blink(this));
    isDamaged = true;
    // A short jolt in the player's hands, where the pad has motors and the setting allows it.
    Gamepad::Rumble(DAMAGE_RUMBLE_LOW, DAMAGE_RUMBLE_HIGH, DAMAGE_RUMBLE_MS);
    ScheduleCall("ResetDamage", DAMAGE_SECONDS, [this] { ResetDamage(); });
}

void PlayerController::ResetDamage() {
    isDamaged = false;
    if (blinkRoutine) {
        StopRoutine(blinkRoutine);
        // Clearing the handle makes a second call skip the stop; the alpha is still put back, as
        // the blink may have ended on any value.
        blinkRoutine = {};
    }
    SetAlpha(1);
}

void PlayerController::SetAlpha(float alpha) {
    if (playerSpriteRenderer) playerSpriteRenderer->color.a = alpha;
}

Routine PlayerController::Blink(PlayerController* self) {
    float t = 0;
    while (true) {
        t += Time::deltaTime();
        // The sine is mapped from -1..1 to 0..1. With a period of 0.15 s the alpha starts near
        // 0.5, reaches 1 at 0.0375 s and 0 at 0.1125 s, about 13 cycles in the 2 s of damage. The
        // loop has no end of its own and runs until it is stopped.
        self->SetAlpha((std::sin(t * 2 * std::numbers::pi_v<float> / self->blinkPeriod) + 1) * 0.5f);
        co_await NextFrame{};
    }
}

void PlayerController::FireSuperWeapon() {
    auto& charges = ProgressSystem::Instance().SuperWeapon;
    // Without a charge only the empty sound plays; no effect and no sweep start.
    if (charges.IsZero()) {
        PlayerFeedback::PlaySfx(AudioClipsEnum::EMPTY_GUN_SFX);
        return;
    }
    if (useSuperWeaponVfx) useSuperWeaponVfx->InitScale();
    charges.Dec(1);
    PlayerFeedback::PlaySfx(AudioClipsEnum::SUPER_WEAPON_SFX);
    StartRoutine(Sweep(this, AudioClipsEnum::SUPER_WEAPON_DAMAGE_SFX));
}

// Starts the same sweep without spending a charge. The first argument is not used.
void PlayerController::KillAllEnimes(Ref<GameObject>, const std::string& sfxName) {
    StartRoutine(Sweep(this, sfxName));
}

// The name is taken by value because the routine outlives the call that starts it, and a reference
// could dangle after the first wait.
Routine PlayerController::Sweep(PlayerController* self, std::string sfxName) {
    // The targets are fixed at the start, so enemies that appear later are not hit. Refs are kept
    // because a target can be destroyed during the waits.
    std::vector<Ref<GameObject>> targets;
    for (GameObject* o : SceneManager::Instance().FindAllWithTag(TagsEnum::ENEMY))
        targets.emplace_back(o);
    for (GameObject* o : SceneManager::Instance().FindAllWithTag(TagsEnum::SUPER_BOSS))
        targets.emplace_back(o);
    for (const Ref<GameObject>& target : targets) {
        if (!target || target->IsDestroying()) continue;
        if (target->CompareTag(TagsEnum::ENEMY)) {
            const Vec3 at = target->transform.position();
            // Distance is measured when the target's turn comes, not when the weapon was fired, so
            // movement on either side counts. Exactly 15 units away is out of reach.
            if (Distance(at, self->transform().position()) < self->maxDestanceFrDestroyEnemy) {
                SceneManager::Instance().Destroy(*target, self->delayDestroyVfxOfItems);
                ProgressSystem::Instance().Score.Inc(BalanceSystem::PROGRESS_SCORE_VALUE_BY_ONE_ENEMY_KILL);
                PlayerFeedback::ScorePopup(at, BalanceSystem::PROGRESS_SCORE_VALUE_BY_ONE_ENEMY_KILL);
                PlayerFeedback::PlaySfx(sfxName);
            }
        } else if (target->CompareTag(TagsEnum::SUPER_BOSS)) {
            // Bosses are hit at any distance and take one hit per sweep.
            PlayerFeedback::DamageBoss(*target);
        }
        // The wait also follows enemies that were out of range. Ten targets at 0 to 0.5 s each
        // take about 2.5 s on average.
        co_await Seconds{Random::Range(0.0f, MAX_SWEEP_PAUSE)};
    }
}

void PlayerController::OnDestroyed() {
    // Blink and Sweep use a raw pointer to this component, so they must not run on after it is
    // gone.
    StopAllRoutines();
    if (Instance.get() == this) Instance.reset();
}
