#include "gameplay/FireController.h"

#include "foundation/DebugSystem.h"
#include "gameplay/BulletController.h"
#include "gameplay/GameManager.h"
#include "gameplay/GameplayLinks.h"
#include "gameplay/PlayerController.h"
#include "gameplay/PlayerFeedback.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Rigidbody2D.h"
#include "platform/SceneManager.h"
#include "platform/SpriteRenderer.h"
#include "platform/Time.h"
#include "platform/UIEventSystem.h"
#include "presentation/AudioClipsEnum.h"

namespace {
const auto reg = ComponentType<FireController>("FireController")
                     .Field("bulletTemplate", &FireController::bulletTemplate)
                     .Field("firePoint", &FireController::firePointName)
                     .Field("bulletSpeed", &FireController::bulletSpeed)
                     .Field("fireRate", &FireController::fireRate);

// A click meant for a button (pause, menu) is not a shot.
bool IsOverPointerHandler(Vec2 screen) {
    for (GameObject* o = UIEventSystem::Raycast(screen); o;) {
        for (const auto& c : o->components())
            if (dynamic_cast<IPointerHandler*>(c.get())) return true;
        Transform* parent = o->transform.parent();
        o = parent ? &parent->gameObject() : nullptr;
    }
    return false;
}

bool FirePressedThisFrame() {
    if (Input::GetKeyDown(KeyCode::KeypadEnter)) return true;
    return Input::GetMouseButtonDown(0) && !IsOverPointerHandler(Input::mousePosition());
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
    GameManager* manager = GameManager::Instance.get();
    if (!manager || !manager->isGameStarted) return;
    PlayerController* player = PlayerController::Instance.get();
    if ((player && player->GetIsMobile()) || GameplayLinks::IsDisplayMarketingButtons()) return;
    if (!FirePressedThisFrame()) return;
    if (Time::time() < nextFireTime) return;
    Fire();
    nextFireTime = Time::time() + fireRate;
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
