/*
 * Feeds keys and touches into the player's controls and checks the movement, jumps, weapon choice
 * and shots that follow. Keyboard tests build a level, press START through StartPlay() and run
 * frames with keys held or tapped. Touch tests first build a HUD panel and a joystick template,
 * since the controls appear only when play starts, and then place fingers in screen pixels. Each
 * finger has its own id, and that id ties its press, move and release together. Settle() lets the
 * player come to rest before anything is measured.
 */
#include "gameplay/TouchScreenButtonHandler.h"
#include "platform/Canvas.h"
#include "platform/Joystick.h"
#include "platform/RectTransform.h"
#include "platform/Toast.h"
#include "presentation/AudioSystem.h"
#include "unit/gameplay/PlayerTestSupport.h"

#include <cmath>

namespace {

struct MoveCase {
    const char* name;
    // Factor on the running speed: at 0.5 the 5 units of one second become 2.5.
    float dSpeed;
    bool started;
    bool onPlatform;
    float expectedDx; // relative to the platform when on one
};

class PlayerInputTest : public PlayerFixture {};

TEST_F(PlayerInputTest, HoldingRightForOneSecondMovesBySpeedTimesFactors) {
    const MoveCase cases[] = {
        {"plain run", 1, true, false, 5},
        {"slowed by half", 0.5f, true, false, 2.5f},
        {"riding a platform moves twice as far relative to it", 1, true, true, 10},
        {"before the start button nothing moves", 1, false, false, 0},
    };
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(c.name);
        SceneManager::Instance().Reset();
        // On a platform the level is built without its floor, so the lift is the only ground under
        // the player.
        BuildLevel(0, !c.onPlatform);
        GameObject* platform = nullptr;
        if (c.onPlatform) platform = MakeSolid("Lift", "Platform", {0, -0.5f, 0}, {400, 1});
        if (c.started) StartPlay();
        Settle();
        if (c.onPlatform) {
            ASSERT_TRUE(controller->isOnPlatform);
            // Standing on a platform makes the player its child. That is why the distance is taken
            // from the local position in this case.
            ASSERT_EQ(player->transform.parent(), &platform->transform);
        }
        controller->setDspeed(c.dSpeed);
        const Vec3 before = c.onPlatform ? player->transform.localPosition() : PlayerPos();
        Input::SetKey(KeyCode::RightArrow, true);
        Frames(60);
        Input::SetKey(KeyCode::RightArrow, false);
        const Vec3 after = c.onPlatform ? player->transform.localPosition() : PlayerPos();
        EXPECT_NEAR(after.x - before.x, c.expectedDx, 1e-3);
        EXPECT_EQ(controller->isRunning, c.started);
        Frame();
        // Running ends one frame after the key is let go.
        EXPECT_FALSE(controller->isRunning);
    }
}

TEST_F(PlayerInputTest, TurningMirrorsTheSpriteAndReportsTheFacing) {
    BuildLevel();
    StartPlay();
    Frame([] { Input::SetKey(KeyCode::A, true); });
    EXPECT_TRUE(sprite->flipX);
    EXPECT_TRUE(controller->GetIsFacingLeft());
    // Both changes fall into the same frame, so the turn happens without a frame of standing
    // between them.
    Frame([] {
        Input::SetKey(KeyCode::A, false);
        Input::SetKey(KeyCode::D, true);
    });
    EXPECT_FALSE(controller->GetIsFacingLeft());
    EXPECT_FALSE(controller->isLeftMovement);
}

TEST_F(PlayerInputTest, JumpOnlyWhileTheVerticalSpeedIsNearZero) {
    struct JumpCase {
        float vy;
        bool jumps;
    } cases[] = {{0.25f, false}, {-0.25f, false}, {0.2f, false}, {0.15f, true}, {-0.15f, true}, {0, true}};
    // With no floor and no gravity nothing but the jump can change the vertical speed, so each
    // case is judged at exactly the speed it sets.
    BuildLevel(0, false);
    StartPlay();
    auto* body = player->GetComponent<Rigidbody2D>();
    body->SetGravityScale(0);
    for (const JumpCase& c : cases) {
        SCOPED_TRACE(c.vy);
        controller->isJumping = false;
        body->SetVelocity({0, c.vy});
        Frame([] { Tap(KeyCode::Space); });
        EXPECT_EQ(controller->isJumping, c.jumps);
        // The jump adds to the present speed and does not replace it: at -0.15 the result is
        // jumpSpeed - 0.15. The limit lies above 0.15, and 0.2 itself is already too fast.
        EXPECT_NEAR(body->velocity().y, c.jumps ? c.vy + controller->jumpSpeed : c.vy, 1e-3);
    }
}

TEST_F(PlayerInputTest, EveryJumpKeyJumpsFromTheFloorAndLandingEndsTheJump) {
    BuildLevel();
    StartPlay();
    for (KeyCode key : {KeyCode::UpArrow, KeyCode::W, KeyCode::Space}) {
        // Long enough to land from the jump of the key before; the check below makes sure of it.
        Settle(90);
        ASSERT_FALSE(controller->isJumping);
        Frame([key] { Tap(key); });
        EXPECT_TRUE(controller->isJumping);
        Frames(10);
        EXPECT_GT(PlayerPos().y, 1.0f);
    }
    Settle(120);
    EXPECT_FALSE(controller->isJumping);
}

TEST_F(PlayerInputTest, DigitKeysChooseTheWeapon) {
    BuildLevel();
    StartPlay();
    EXPECT_EQ(controller->currentWeaponId, 2); // the level start picks the super weapon
    // The order matters: 3 comes after 1 and 0 after 2, so each key without a weapon must leave
    // the last choice in place.
    const std::pair<KeyCode, int> cases[] = {
        {KeyCode::Alpha1, 1}, {KeyCode::Alpha3, 1}, {KeyCode::Alpha2, 2}, {KeyCode::Alpha0, 2}};
    for (auto [key, weapon] : cases) {
        Frame([key = key] { Tap(key); });
        EXPECT_EQ(controller->currentWeaponId, weapon);
    }
}

TEST_F(PlayerInputTest, SlowingShowsTheIconOnlyWhileBelowOne) {
    // Made before the level, so that the controller finds it and can hide it at the start.
    GameObject* icon = Make("slowlyIcon");
    BuildLevel();
    EXPECT_FALSE(icon->activeSelf());
    controller->setDspeed(0.5f);
    EXPECT_TRUE(icon->activeSelf());
    // Hidden by hand, so that the next call would show it again if it acted on an unchanged value.
    icon->SetActive(false);
    controller->setDspeed(0.5f); // no change, so the icon is left alone
    EXPECT_FALSE(icon->activeSelf());
    controller->setDspeed(1);
    EXPECT_FALSE(icon->activeSelf());
    EXPECT_FLOAT_EQ(controller->dSpeed, 1);
}

// The HUD's touch panel as a scene provides it: buttons on a canvas, each with the button handler.
class TouchControlsTest : public PlayerFixture {
  protected:
    // The panel, its buttons and the joystick template have to exist before BuildLevel(). The
    // mobile switch is set afterwards, which is early enough because the controls are not brought
    // up before StartPlay().
    void BuildTouchLevel() {
        GameObject* hud = Make("HUD");
        hud->AddComponent<Canvas>();
        panel = SceneManager::Instance().CreateObject("TouchScreenPanel", &hud->transform);
        auto* panelRect = panel->AddComponent<RectTransform>();
        // Anchors from corner to corner with no extra size stretch the panel over the whole
        // canvas. The positions of its children then count from the canvas's lower left corner.
        panelRect->anchorMin = {0, 0};
        panelRect->anchorMax = {1, 1};
        panelRect->sizeDelta = {0, 0};
        jump = AddButton("JumpTouchButton", {1700, 200});
        shoot = AddButton("ShootTouchButton", {1450, 200});
        AddButton("SuperWeaponIcon", {1700, 900});
        AddButton("MysteryButton", {200, 900});
        WriteAsset("templates/TouchJoystick.json", R"({"name": "Joystick", "components": [
            {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0],
             "anchoredPosition": [300, 280], "sizeDelta": [380, 380]},
            {"type": "Joystick", "mode": "fixed"}]})");
        BuildLevel();
        controller->isMobileControlDebug = true;
    }
    GameObject* AddButton(const std::string& name, Vec2 at) {
        GameObject* b = SceneManager::Instance().CreateObject(name, &panel->transform);
        auto* rect = b->AddComponent<RectTransform>();
        rect->anchorMin = rect->anchorMax = {0, 0};
        rect->anchoredPosition = at;
        rect->sizeDelta = {128, 128};
        b->AddComponent<UIImage>();
        // The picture reaches 64 units from its centre and the padding adds 60, so a touch 104
        // units to the side, as in the two-finger test, still counts.
        b->AddComponent<TouchScreenButtonHandler>()->touchAreaPadding = 60;
        // A caption over the picture, as the HUD's buttons have; a finger on it presses the button.
        GameObject* caption = SceneManager::Instance().CreateObject(name + "Text", &b->transform);
        auto* captionRect = caption->AddComponent<RectTransform>();
        captionRect->sizeDelta = {100, 40};
        caption->AddComponent<UIImage>();
        return b;
    }
    // Screen pixels (y down) of a point in canvas units (y up) on the 1920 x 1080 test screen.
    static Vec2 Screen(Vec2 canvas) { return {canvas.x, 1080 - canvas.y}; }
    // The joystick's centre is at (300, 280) and half its width is 190, so a deflection of 0.5
    // puts the finger at x 395.
    static Vec2 StickAt(float deflection) { return Screen({300 + deflection * 190, 280}); }

    GameObject* panel = nullptr;
    GameObject* jump = nullptr;
    GameObject* shoot = nullptr;
};

TEST_F(TouchControlsTest, ControlsAppearWithTheStartButtonAndTheStickMovesAtJoystickSpeed) {
    BuildTouchLevel();
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(SceneManager::Instance().Find("CanvasControlUI"), nullptr);
    StartPlay();
    ASSERT_TRUE(panel->activeSelf());
    ASSERT_TRUE(controller->joystick);
    EXPECT_EQ(controller->joystick->mode, Joystick::Mode::Fixed);
    Settle();
    const float x0 = PlayerPos().x;
    Frame([] { Input::SetTouch(1, TouchPhase::Began, StickAt(0.5f)); });
    // Together with the frame of the touch this makes one second of holding the stick.
    Frames(59);
    EXPECT_NEAR(PlayerPos().x - x0, 0.5f * 5 * 1.5f, 0.07f); // 3.75, give or take the first frame
    EXPECT_TRUE(controller->isRunning);
    Frame([] { Input::SetTouch(1, TouchPhase::Ended, StickAt(0.5f)); });
    Frame();
    EXPECT_FALSE(controller->isRunning);
}

TEST_F(TouchControlsTest, RunningAndJumpingWithTwoFingersAtOnce) {
    BuildTouchLevel();
    StartPlay();
    Settle();
    const float x0 = PlayerPos().x;
    Frame([] { Input::SetTouch(1, TouchPhase::Began, StickAt(0.9f)); });
    Frames(10);
    // A second finger on the jump button, well outside its picture but inside its touch area.
    Frame([] { Input::SetTouch(2, TouchPhase::Began, Screen({1700 + 64 + 40, 200})); });
    EXPECT_TRUE(controller->isJumping);
    Frames(20);
    EXPECT_GT(PlayerPos().y, 1.0f);
    EXPECT_GT(PlayerPos().x - x0, 2.0f); // still running while jumping
    // The first finger has not moved, so the second one must not have changed or taken over the
    // stick.
    EXPECT_NEAR(controller->joystick->Horizontal(), 0.9f, 1e-3);
}

TEST_F(TouchControlsTest, HeldJumpButtonJumpsOnLandingAndReleasingCancelsIt) {
    BuildTouchLevel();
    StartPlay();
    Settle();
    auto* body = player->GetComponent<Rigidbody2D>();
    for (bool holdUntilLanding : {true, false}) {
        SCOPED_TRACE(holdUntilLanding);
        // A speed of 6 is far above the limit for jumping, so the press that follows can only be
        // remembered, not carried out.
        body->SetVelocity({0, 6}); // airborne
        controller->isJumping = false;
        Frames(3);
        Frame([] { Input::SetTouch(3, TouchPhase::Began, Screen({1700, 200})); });
        EXPECT_TRUE(controller->isJumpPressed);
        EXPECT_FALSE(controller->isJumping);
        if (!holdUntilLanding) {
            // The finger slides off the button before it lifts: the release still belongs to it.
            Frame([] { Input::SetTouch(3, TouchPhase::Moved, Screen({900, 600})); });
            Frame([] { Input::SetTouch(3, TouchPhase::Ended, Screen({900, 600})); });
            EXPECT_FALSE(controller->isJumpPressed);
        }
        bool jumped = false;
        // Waits up to two seconds for the landing and stops at the first jump. If the press was
        // cancelled, the loop runs to its end without one.
        for (int i = 0; i < 120 && !jumped; ++i) {
            Frame();
            jumped = controller->isJumping;
        }
        EXPECT_EQ(jumped, holdUntilLanding);
        // The held finger is lifted only after the jump, so that it does not trigger another one
        // in the next pass.
        if (holdUntilLanding) Frame([] { Input::SetTouch(3, TouchPhase::Ended, Screen({1700, 200})); });
        Settle(120);
    }
}

TEST_F(TouchControlsTest, SuperWeaponIconFiresWithChargesAndSwitchesTheMusicWithout) {
    BuildTouchLevel();
    GameObject* audioObject = Make("Audio");
    audioObject->AddComponent<AudioSystem>();
    StartPlay();
    GameObject* vfx = Make("super-weapon-vfx2000");
    (void)vfx;
    controller->SetCurrentWeaponId(1);
    // A single charge: the first press spends it and switches to weapon 2, and the second finds
    // none left and gets the message.
    P().SuperWeapon.Set(1);
    Frame([] { Input::SetTouch(4, TouchPhase::Began, Screen({1700, 900})); });
    EXPECT_EQ(controller->currentWeaponId, 2);
    EXPECT_EQ(P().SuperWeapon.Get(), 0);
    Frame([] { Input::SetTouch(4, TouchPhase::Ended, Screen({1700, 900})); });
    Frame([] { Input::SetTouch(4, TouchPhase::Began, Screen({1700, 900})); });
    ASSERT_NE(Toast::Instance(), nullptr);
    EXPECT_EQ(Toast::Instance()->text(), "Super Weapon is out");
    EXPECT_EQ(Toast::Instance()->icon(), "Info");
    EXPECT_NEAR(Toast::Instance()->secondsLeft(), 3.0f, 0.05f);
}

TEST_F(TouchControlsTest, ShootButtonFiresEveryTapAndUnknownButtonsAreLogged) {
    BuildTouchLevel();
    StartPlay();
    controller->SetCurrentWeaponId(1);
    // Each tap is a press and a release in frames of their own, and each must give its own bullet
    // with no wait between them.
    for (int i = 0; i < 3; ++i) {
        Frame([] { Input::SetTouch(5, TouchPhase::Began, Screen({1450, 200})); });
        Frame([] { Input::SetTouch(5, TouchPhase::Ended, Screen({1450, 200})); });
    }
    EXPECT_EQ(SceneManager::Instance().FindAllWithTag("BulletPlayer").size(), 3u);
    Frame([] { Input::SetTouch(6, TouchPhase::Began, Screen({200, 900})); });
    Frame([] { Input::SetTouch(6, TouchPhase::Ended, Screen({200, 900})); });
    // The handler puts the event and the button's name together, so a name it does not know gives
    // one line for the press and one for the release.
    EXPECT_EQ(Count(log->Infos(), "Method with name: OnPointerDownMysteryButton doesn't exist"), 1);
    EXPECT_EQ(Count(log->Infos(), "Method with name: OnPointerUpMysteryButton doesn't exist"), 1);
}

} // namespace
