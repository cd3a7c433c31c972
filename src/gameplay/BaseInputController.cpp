/*
 * Drives the player's object from whichever input device is in use. Each frame of a started,
 * unpaused game the keyboard and pad step runs first, then the weapon keys, then the touch set-up
 * and touch step, so touch can still act after the keyboard has decided. The on-screen controls
 * are built once, when first wanted, and afterwards only shown or hidden. Both movement steps
 * share the running and facing flags, and both check IsGrounded before they call Jump.
 */
#include "gameplay/BaseInputController.h"

#include "foundation/BalanceSystem.h"
#include "foundation/DebugSystem.h"
#include "foundation/KeyboardConfigSystem.h"
#include "foundation/SceneObjectNamesEnum.h"
#include "gameplay/FireController.h"
#include "gameplay/GameManager.h"
#include "gameplay/PauseController.h"
#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/Gamepad.h"
#include "platform/Input.h"
#include "platform/Joystick.h"
#include "platform/Rigidbody2D.h"
#include "platform/SceneManager.h"
#include "platform/SpriteRenderer.h"
#include "platform/Time.h"

#include <cmath>

namespace {
constexpr int CANVAS_CONTROL_SORTING_ORDER = 50;

// An object that is not in the scene is passed over silently, so a scene may leave out any of the
// icons.
void SetActiveIfPresent(const char* name, bool active) {
    if (GameObject* o = SceneManager::Instance().Find(name, true)) o->SetActive(active);
}

} // namespace

void BaseInputController::OnStart() {
    dSpeed = 1;
    body = gameObject().GetComponent<Rigidbody2D>();
    spriteRenderer = gameObject().GetComponent<SpriteRenderer>();
    touchScreenPanel = SceneManager::Instance().Find(ObjectNamesEnum::TOUCH_SCREEN_PANEL, true);
    if (touchScreenPanel)
        touchScreenPanel->SetActive(false);
    else
        DebugSystem::Instance().Log("TouchScreenPanel not found");
    slowlyIcon = SceneManager::Instance().Find(ObjectNamesEnum::SLOWLY_ICON, true);
    if (slowlyIcon) slowlyIcon->SetActive(false);
    // Replaces the field's default and any weapon set before the start.
    currentWeaponId = BalanceSystem::SUPER_WEAPON;
    KeyboardConfigSystem::Load();
}

void BaseInputController::OnFrame() {
    GameManager* manager = GameManager::Instance.get();
    // Both early returns leave isRunning at its last value; only the steps below change it.
    if (!manager || !manager->isGameStarted) return;
    // Keys pressed while paused are not held over for the resume (a jump would fire then).
    if (PauseController::IsGamePaused()) return;
    KeyboardStep();
    WeaponKeys();
    // Set-up comes before the touch step, so a joystick created in this frame can already be read
    // in it.
    TouchSetUp();
    TouchStep();
    ShowTouchControlsForLastDevice();
}

void BaseInputController::KeyboardStep() {
    // On a phone the on-screen joystick runs, unless a pad is in the player's hands.
    if (GetIsMobile() && !Gamepad::lastUsed()) return;
    const float h = KeyboardConfigSystem::RunAxis();
    if (h != 0) {
        isRunning = true;
        // With h = 1 and the default speeds, this is 1 * 1 * 1 * 5 = 5 units a second, or 0.1 in a
        // frame of 0.02 seconds.
        const float step = h * keyboardSpeedHorizontal * dSpeed * speed * Time::deltaTime();
        Transform& t = transform();
        // On a platform the step is doubled and applied to the local position, so it is measured
        // in the parent's space instead of the world's.
        if (isOnPlatform) {
            Vec3 p = t.localPosition();
            p.x += 2 * step;
            t.SetLocalPosition(p);
        } else {
            Vec3 p = t.position();
            p.x += step;
            t.SetPosition(p);
        }
        Turn(h);
    } else {
        // Not final for the frame: TouchStep runs later and sets the flag again if the joystick is
        // tilted.
        isRunning = false;
    }
    if (KeyboardConfigSystem::ActionDown(GameAction::Jump) && IsGrounded()) Jump();
}

void BaseInputController::WeaponKeys() {
    if (KeyboardConfigSystem::ActionDown(GameAction::Weapon1)) currentWeaponId = BalanceSystem::MAIN_WEAPON;
    // Tested second, so when both weapon keys go down in the same frame SUPER_WEAPON stays chosen.
    if (KeyboardConfigSystem::ActionDown(GameAction::Weapon2)) currentWeaponId = BalanceSystem::SUPER_WEAPON;
}

void BaseInputController::ShowTouchControlsForLastDevice() {
    if (!isInitedTouchControl) return;
    // The controls are compared with the wanted state first, so SetActive is called only when the
    // device in use has changed.
    const bool show = !Gamepad::lastUsed();
    if (mobileHandlerRoot && mobileHandlerRoot->activeSelf() != show) mobileHandlerRoot->SetActive(show);
    if (touchScreenPanel && touchScreenPanel->activeSelf() != show) touchScreenPanel->SetActive(show);
}

// On a desktop only a touch that begins in this frame counts, not one held or moved. One such
// frame is enough, because TouchSetUp remembers that the controls were built.
bool BaseInputController::WantsTouchControls() const {
    if (GetIsMobile()) return true;
    for (const Touch& touch : Input::touches())
        if (touch.phase == TouchPhase::Began) return true;
    return false;
}

void BaseInputController::TouchSetUp() {
    if (isInitedTouchControl || !WantsTouchControls()) return;
    // Set before anything is created, so a template that fails to load is not tried again each
    // frame; the joystick then stays null and TouchStep reads its tilt as 0.
    isInitedTouchControl = true;
    SceneManager& scenes = SceneManager::Instance();
    GameObject* root = scenes.CreateObject("CanvasControlUI");
    auto* canvas = root->AddComponent<Canvas>();
    canvas->referenceResolution = {1920, 1080};
    canvas->sortingOrder = CANVAS_CONTROL_SORTING_ORDER;
    mobileHandlerRoot = root;
    if (GameObject* stick = scenes.Instantiate(joystickTemplate, {}, {}, &root->transform)) {
        joystick = stick->GetComponentInChildren<Joystick>(true);
        if (joystick)
            joystick->mode = Joystick::Mode::Fixed;
        else
            DebugSystem::Instance().Error("Joystick component not found in template " + joystickTemplate);
    }
    if (touchScreenPanel) touchScreenPanel->SetActive(true);
}

void BaseInputController::TouchStep() {
    if (!GetIsMobile() && !isInitedTouchControl) return;
    const float h = joystick ? joystick->Horizontal() : 0.0f;
    if (h != 0) {
        isRunning = true;
        Vec3 p = transform().position();
        // joystickSpeed stands in for keyboardSpeedHorizontal: h = 1 with the defaults gives 1 * 5
        // * 1.5 = 7.5 units a second.
        p.x += h * dSpeed * speed * joystickSpeed * Time::deltaTime();
        transform().SetPosition(p);
        Turn(h);
    } else if (GetIsMobile()) {
        // On a desktop with a touch screen the keyboard step has already decided.
        isRunning = false;
    }
    // The press is remembered while the body is in the air, so the jump comes on the first
    // grounded frame unless SimulateJumpUnpressed clears it sooner. Clearing it after the jump
    // makes one press give one jump.
    if (isJumpPressed && IsGrounded()) {
        Jump();
        isJumpPressed = false;
    }
}

// Flips only when the direction and the current facing disagree; h = 0 matches neither case and
// keeps the last facing.
void BaseInputController::Turn(float h) {
    if ((h > 0 && isLeftMovement) || (h < 0 && !isLeftMovement)) {
        isLeftMovement = !isLeftMovement;
        if (spriteRenderer) spriteRenderer->flipX = isLeftMovement;
    }
}

// The flip of the sprite wins over the flag when there is a sprite, so callers get the side that
// is drawn.
bool BaseInputController::GetIsFacingLeft() const {
    return spriteRenderer ? spriteRenderer->flipX : isLeftMovement;
}

bool BaseInputController::GetIsMobile() const {
#if defined(__ANDROID__) || defined(ZORVANTIS_MOBILE)
    return true;
#else
    // Lets a desktop build be switched to the phone's behaviour through the debug flag.
    return isMobileControlDebug;
#endif
}

// Judges by vertical speed, not by contact: anything under 0.2 up or down counts as grounded.
// Without a body the answer is false, so neither input step can start a jump.
bool BaseInputController::IsGrounded() const {
    return body && std::fabs(body->velocity().y) < GROUNDED_VELOCITY;
}

// Makes no ground check of its own, so a new caller must test IsGrounded first. The impulse acts
// at once and is therefore not scaled by the frame time.
void BaseInputController::Jump() {
    isJumping = true;
    if (body) body->AddForce({0, jumpSpeed}, ForceMode2D::Impulse);
}

// The factor scales both the keyboard and the joystick step: 0.5 halves the speed and shows the
// slow icon, while 1 or more hides it.
void BaseInputController::setDspeed(float value) {
    if (value == dSpeed) return;
    dSpeed = value;
    if (slowlyIcon) slowlyIcon->SetActive(value < 1);
}

// An id that matches neither weapon fires nothing. FireSuperWeapon is empty in this class, so a
// subclass has to override it for that weapon to act.
void BaseInputController::Fire() {
    if (currentWeaponId == BalanceSystem::SUPER_WEAPON)
        FireSuperWeapon();
    else if (currentWeaponId == BalanceSystem::MAIN_WEAPON)
        FireMainWeapon();
}

void BaseInputController::FireMainWeapon() {
    if (auto* launcher = gameObject().GetComponent<FireController>())
        launcher->Fire();
    else
        DebugSystem::Instance().Log("FireController not found on " + gameObject().name);
}

void BaseInputController::SimulateJumpPressed() {
    DebugSystem::Instance().Log("SimulateJumpPressed");
    isJumpPressed = true;
}

void BaseInputController::SimulateJumpUnpressed() {
    DebugSystem::Instance().Log("SimulateJumpUnpressed");
    isJumpPressed = false;
}

void BaseInputController::DisplayControlicons() {
    SetActiveIfPresent("AccelermeterIcon", false);
    const bool mobile = GetIsMobile();
    SetActiveIfPresent("KeyIcon", !mobile);
    SetActiveIfPresent("TouchIcon", mobile);
}

// Works once; the flag then spares later calls the three searches through the scene.
void BaseInputController::HideControlicons() {
    if (isHiddedDislayControl) return;
    SetActiveIfPresent("AccelermeterIcon", false);
    SetActiveIfPresent("KeyIcon", false);
    SetActiveIfPresent("TouchIcon", false);
    isHiddedDislayControl = true;
}
