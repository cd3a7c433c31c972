#pragma once
#include "platform/Component.h"
#include "platform/Ref.h"

#include <cstdint>
#include <string>

class GameObject;
class Joystick;
class Rigidbody2D;
class SpriteRenderer;

// Turns keyboard, gamepad and touch input into the Electron's running, facing, jumps and weapon choice.
// Movement shifts the body's position directly; a jump is an upward impulse allowed only while the
// body's vertical speed is near zero.
class BaseInputController : public Component {
  public:
    static constexpr float GROUNDED_VELOCITY = 0.2f;

    bool isMobileControlDebug = false;
    float keyboardSpeedHorizontal = 1;
    float joystickSpeed = 1.5f;
    float speed = 5;
    float dSpeed = 1;
    float jumpSpeed = 8;
    bool isLeftMovement = false;
    bool isRunning = false;
    bool isJumping = false;
    bool isOnPlatform = false;
    Ref<Rigidbody2D> body;
    bool isJumpPressed = false;
    bool isHiddedDislayControl = false;
    std::string joystickTemplate = "TouchJoystick";
    Ref<GameObject> mobileHandlerRoot;
    Ref<Joystick> joystick;
    Ref<GameObject> touchScreenPanel;
    bool isInitedTouchControl = false;
    Ref<GameObject> slowlyIcon;
    int32_t currentWeaponId = 2;
    Ref<SpriteRenderer> spriteRenderer;

    void OnStart() override;
    void OnFrame() override;
    virtual void setDspeed(float value);
    virtual void AutoWalking() {}
    virtual void FireMainWeapon();
    virtual void FireSuperWeapon() {}

    bool GetIsFacingLeft() const;
    bool GetIsMobile() const;
    bool IsGrounded() const;
    void Jump();
    void SetCurrentWeaponId(int32_t weaponId) { currentWeaponId = weaponId; }
    int32_t GetCurrentWeaponId() const { return currentWeaponId; }
    void Fire();
    void SimulateJumpPressed();
    void SimulateJumpUnpressed();
    void SimulateFirePressed() { Fire(); }
    void SimulateFireUnpressed() {}
    void DisplayControlicons();
    void HideControlicons();

  private:
    void KeyboardStep();
    void WeaponKeys();
    void TouchSetUp();
    void TouchStep();
    // The on-screen controls step aside while a gamepad is the last device used.
    void ShowTouchControlsForLastDevice();
    void Turn(float h);
    // A finger on a desktop's touch screen brings the on-screen controls too.
    bool WantsTouchControls() const;
};
