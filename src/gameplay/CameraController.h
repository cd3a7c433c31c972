#pragma once
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"

#include <vector>

class Camera2D;
class GameObject;

// Keeps the main camera on the player, slides the "Parallax1".."Parallax3" layers at fractions of the
// player's motion, and shakes on request (the boss's hits). One per scene. A layer is a grid of equal
// tiles; tiles that fall behind the camera are moved to its other side, so the layers cover whatever
// the camera shows, however far it goes in any direction.
class CameraController : public Component {
  public:
    Ref<GameObject> player;
    Ref<Camera2D> mainCamera;
    std::vector<Ref<GameObject>> parallaxLayers = std::vector<Ref<GameObject>>(3);
    Vec3 previousCameraPosition{};
    std::vector<float> parallaxFactors{0.1f, 0.2f, 0.3f};
    float shakeDuration = 0.5f;
    float shakeMagnitude = 0.3f;
    float dampingSpeed = 1.0f;
    Vec3 initialPosition{};
    float currentDuration = 0;
    bool isShaking = false;
    static inline Ref<CameraController> Instance;

    void OnCreated() override;
    void OnStart() override;
    void OnFrame() override;

    void TriggerShake(float duration, float magnitude);

  private:
    void ShakeStep();
    void FollowStep();
    static void WrapTiles(GameObject& layer, Vec2 around);
};
