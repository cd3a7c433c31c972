#pragma once
#include "foundation/SceneObjectNamesEnum.h"
#include "platform/Component.h"
#include "platform/Ref.h"

#include <string>

class GameObject;

// The main weapon's launcher on the player. Either Enter key or the left mouse button fires the
// weapon the player chose (1 main, 2 super) at most once per fireRate; the touch shoot button fires
// through Fire() with no limit.
class FireController : public Component {
  public:
    static constexpr const char* SUPER_WEAPON_OUT_MESSAGE = "Super weapon is out: press 1 for the main gun";

    std::string bulletTemplate = "BulletPlayer";
    // The name of the fire point object, a child of the player or any scene object.
    std::string firePointName = ObjectNamesEnum::FIRE_POINT;
    Ref<GameObject> firePoint;
    float bulletSpeed = 10;
    float fireRate = 0.5f;
    const float bulletDestroyTime = 4;
    double nextFireTime = 0;
    bool isFacingRight = true;

    void OnStart() override;
    void OnFrame() override;
    void Fire();

  private:
    // The chosen weapon, or the super weapon whichever is chosen.
    void FireChosenWeapon(bool superWeapon);
    bool FacingLeft() const;
    Vec3 MuzzlePosition(bool facingLeft) const;
};
