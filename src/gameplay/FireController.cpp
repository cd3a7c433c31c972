#include "gameplay/FireController.h"

#include "foundation/BalanceSystem.h"
#include "foundation/DebugSystem.h"
#include "foundation/KeyboardConfigSystem.h"
#include "gameplay/BulletController.h"
#include "gameplay/GameplayLinks.h"
#include "gameplay/PauseController.h"
#include "gameplay/PlayerController.h"
#include "gameplay/PlayerFeedback.h"
#include "persistence/ProgressSystem.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Gamepad.h"
#include "platform/Input.h"
#include "platform/Rigidbody2D.h"
#include "platform/SceneManager.h"
#include "platform/SpriteRenderer.h"
#include "platform/Time.h"
#include "platform/Toast.h"
#include "presentation/AudioClipsEnum.h"

namespace {
const auto reg = ComponentType<FireController>("FireController")
                     .Field("bulletTemplate", &FireController::bulletTemplate)
                     .Field("firePoint", &FireController::firePointName)
                     .Field("bulletSpeed", &FireController::bulletSpeed)
                     .Field("fireRate", &FireController::fireRate);

constexpr float SUPER_WEAPON_OUT_SECONDS = 3.0f;

// The shoot binding or the left button; a click the UI took (pause, menu) has been used up by it.
bool FirePressedThisFrame() {
    return KeyboardConfigSystem::ActionDown(GameAction::Shoot);
}
} // namespace

void FireController::OnStart() {
    if (firePointName.empty()) return;
    if (Transform* child = transform().Find(firePointName))
        firePoint = &child->gameObject();
    else
        firePoint = SceneManager::Instance().Find(firePointName, true);
    if (!firePoint)
        DebugSystem::Instance().Log("Fire point " + firePointName +
                                    " not found; bullets start at the player");
}

void FireController::OnFrame() {
    if (!GameplayLinks::IsPlayRunning() || PauseController::IsGamePaused()) return;
    PlayerController* player = PlayerController::Instance.get();
    // On a phone the on-screen buttons shoot, unless a pad is in the player's hands.
    if (player && player->GetIsMobile() && !Gamepad::lastUsed()) return;
    // The super weapon's own binding fires it whichever weapon is chosen, at the same rate.
    const bool super = KeyboardConfigSystem::ActionDown(GameAction::SuperWeapon);
    if (!super && !FirePressedThisFrame()) return;
    if (Time::time() < nextFireTime) return;
    FireChosenWeapon(super);
    nextFireTime = Time::time() + fireRate;
}

void FireController::FireChosenWeapon(bool superWeapon) {
    auto* input = gameObject().GetComponent<BaseInputController>();
    if (!input) {
        Fire();
        return;
    }
    // The keys choose the weapon (1 main, 2 super); an empty super weapon says how to go on.
    const bool firesSuper = superWeapon || input->GetCurrentWeaponId() == BalanceSystem::SUPER_WEAPON;
    if (firesSuper && ProgressSystem::Instance().SuperWeapon.IsZero())
        Toast::Show(SUPER_WEAPON_OUT_MESSAGE, SUPER_WEAPON_OUT_SECONDS, "Info");
    if (superWeapon)
        input->FireSuperWeapon();
    else
        input->Fire();
}

bool FireController::FacingLeft() const {
    if (PlayerController* player = PlayerController::Instance.get()) return player->GetIsFacingLeft();
    if (auto* input = gameObject().GetComponent<BaseInputController>()) return input->GetIsFacingLeft();
    return false;
}

Vec3 FireController::MuzzlePosition(bool facingLeft) const {
    const Vec3 own = transform().position();
    if (!firePoint) return own;
    Vec3 at = firePoint->transform.position();
    // The Electron turns by mirroring its sprite, so its fire point is mirrored by hand.
    if (facingLeft && firePoint->transform.IsChildOf(&transform())) at.x = 2 * own.x - at.x;
    return at;
}

void FireController::Fire() {
    isFacingRight = !FacingLeft();
    GameObject* bullet =
        SceneManager::Instance().Instantiate(bulletTemplate, MuzzlePosition(!isFacingRight), {});
    if (!bullet) return;
    if (auto* hit = bullet->GetComponent<BulletController>()) hit->emmiter = &gameObject();
    if (auto* body = bullet->GetComponent<Rigidbody2D>())
        body->SetVelocity({isFacingRight ? bulletSpeed : -bulletSpeed, 0});
    if (auto* sprite = bullet->GetComponent<SpriteRenderer>()) sprite->flipX = !isFacingRight;
    SceneManager::Instance().Destroy(*bullet, bulletDestroyTime);
    PlayerFeedback::PlaySfx(AudioClipsEnum::BOSS_SHOOT_SFX);
}
