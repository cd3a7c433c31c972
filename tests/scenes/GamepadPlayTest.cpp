// The real level and menus played with a game controller: SDL's virtual joystick, mapped as a
// common pad and opened through the game's hot-plug path, pressed and pushed frame by frame.
#include "foundation/KeyboardConfigSystem.h"
#include "gameplay/GameManager.h"
#include "gameplay/PauseController.h"
#include "gameplay/PlayerController.h"
#include "persistence/ProgressSystem.h"
#include "platform/Gamepad.h"
#include "platform/TextLabel.h"
#include "presentation/ModalDialogManager.h"
#include "support/RealSceneFixture.h"
#include "support/VirtualPad.h"

#include <gtest/gtest.h>
#include <optional>

namespace {

// Plays real scenes through a virtual controller, from the plug event to what the player, menus
// and pause do. Calls on the pad only change its state; the game learns of it when PadFrame pumps
// the events, so a frame follows each change before a check. Press is built from two such frames,
// and StartLevel uses Press to get past the START panel. The pad is plugged in after the base
// fixture is up and pulled out before it goes down.
class GamepadPlayTest : public RealSceneFixture {
  protected:
    void SetUp() override {
        RealSceneFixture::SetUp();
        // The rumble test changes a setting in this static system, so each test begins by
        // resetting it.
        KeyboardConfigSystem::ResetForTests();
        ASSERT_TRUE(pad.Plug()) << SDL_GetError();
        // Plugging in only queues the event; the pad is counted as connected once a frame has
        // pumped it.
        PadFrame();
        ASSERT_EQ(Gamepad::connectedCount(), 1) << "the pad is opened when it is announced";
    }
    void TearDown() override {
        // The removal is pumped through one last frame while the base fixture still stands.
        pad.Unplug();
        PadFrame();
        RealSceneFixture::TearDown();
    }
    // The order matters: a new input frame opens, the pad's events arrive in it, the UI handles
    // them, and only then does the scene step with the result.
    void PadFrame() {
        Input::BeginFrame();
        VirtualPad::Pump();
        UIEventSystem::Process();
        StepFrames(1);
    }
    // One press of a button: down in one frame, up in the next.
    void Press(PadButton b) {
        // Two frames have passed on return and the button is up again, so checks after a Press see
        // the state after the release, and a second Press of the same button is a new one.
        pad.Button(b, true);
        PadFrame();
        pad.Button(b, false);
        PadFrame();
    }
    void StartLevel() {
        Open("Gameplay");
        Press(PadButton::A); // the START panel has the focus on its button
        ASSERT_TRUE(GameManager::Instance->isGameStarted) << "A presses START";
        for (int i = 0; i < 30; ++i)
            PadFrame(); // onto the ground
    }
    // Valid only while a level is open: the instance is dereferenced without a check.
    static PlayerController& Player() { return *PlayerController::Instance; }
    static float PlayerX() { return Player().transform().position().x; }
    static size_t Bullets() { return SceneManager::Instance().FindAllWithTag("BulletPlayer").size(); }

    VirtualPad pad;
};

TEST_F(GamepadPlayTest, StickAndDPadRunOnlyBeyondTheDeadZone) {
    StartLevel();
    ASSERT_FALSE(Player().isJumping) << "the A that pressed START is not a jump";
    // A case drives either the stick or one d-pad button; PadButton::None means that no button is
    // held.
    struct Case {
        const char* what;
        float stick;
        PadButton held;
        int direction; // -1 left, 0 still, 1 right
    } cases[] = {
        {"stick right", 1.0f, PadButton::None, 1},
        {"stick left", -1.0f, PadButton::None, -1},
        {"stick inside the dead zone", 0.15f, PadButton::None, 0},
        {"d-pad right", 0, PadButton::DPadRight, 1},
        {"d-pad left", 0, PadButton::DPadLeft, -1},
    };
    for (const Case& c : cases) {
        pad.StickX(c.stick);
        if (c.held != PadButton::None) pad.Button(c.held, true);
        // Read after the input is set but before a frame delivers it, so the 20 frames hold the
        // whole movement.
        const float before = PlayerX();
        for (int i = 0; i < 20; ++i)
            PadFrame();
        const float moved = PlayerX() - before;
        // Multiplying by the direction lets one bound serve both sides: a move of -0.5 with
        // direction -1 gives 0.5 and passes, while a move the wrong way turns negative and fails.
        if (c.direction == 0)
            EXPECT_NEAR(moved, 0, 1e-3) << c.what;
        else
            EXPECT_GT(moved * static_cast<float>(c.direction), 0.3f) << c.what;
        // Back to rest before the next case; a d-pad right still held would work against the d-pad
        // left that follows it.
        pad.StickX(0);
        if (c.held != PadButton::None) pad.Button(c.held, false);
        PadFrame();
    }
}

TEST_F(GamepadPlayTest, AJumpsXShootsTheChosenWeaponAndTheShouldersChoose) {
    StartLevel();
    Press(PadButton::A);
    EXPECT_TRUE(Player().isJumping);
    Press(PadButton::LeftShoulder);
    EXPECT_EQ(Player().GetCurrentWeaponId(), 1) << "LB chooses the main gun";
    Press(PadButton::X);
    EXPECT_GE(Bullets(), 1u) << "X fires it";
    Press(PadButton::RightShoulder);
    EXPECT_EQ(Player().GetCurrentWeaponId(), 2) << "RB chooses the super weapon";
    // Back to the main gun, so that the last check can tell whether Y changed the chosen weapon.
    Press(PadButton::LeftShoulder);
    // Counted just before Y and required to be above zero, since an empty stock could not show a
    // charge being spent.
    const int charges = ProgressSystem::Instance().SuperWeapon.Get();
    ASSERT_GT(charges, 0);
    for (int i = 0; i < 40; ++i)
        PadFrame(); // past the gun's fire rate
    Press(PadButton::Y);
    EXPECT_EQ(ProgressSystem::Instance().SuperWeapon.Get(), charges - 1) << "Y fires the super weapon itself";
    EXPECT_EQ(Player().GetCurrentWeaponId(), 1) << "and leaves the main gun chosen";
}

TEST_F(GamepadPlayTest, StartPausesAndResumesAndBLeavesThePause) {
    StartLevel();
    Press(PadButton::Start);
    ASSERT_TRUE(PauseController::IsGamePaused());
    Press(PadButton::Start);
    EXPECT_FALSE(PauseController::IsGamePaused());
    // Pauses again, so that B has a pause to leave.
    Press(PadButton::Start);
    Press(PadButton::B);
    EXPECT_FALSE(PauseController::IsGamePaused()) << "B backs out of the pause";
}

TEST_F(GamepadPlayTest, APadPulledOutDuringPlayPausesTheGame) {
    StartLevel();
    pad.Unplug();
    PadFrame();
    EXPECT_EQ(Gamepad::connectedCount(), 0);
    EXPECT_TRUE(PauseController::IsGamePaused());
}

TEST_F(GamepadPlayTest, TheTouchControlsHideWhileThePadIsInUseAndComeBackOnTouch) {
    StartLevel();
    Tap({640, 200}); // a finger brings the on-screen controls
    // With true the search also finds an inactive object; the pointer is then kept to read its
    // state while hidden and shown.
    GameObject* controls = SceneManager::Instance().Find("CanvasControlUI", true);
    ASSERT_NE(controls, nullptr);
    EXPECT_TRUE(controls->activeSelf());
    Press(PadButton::LeftShoulder);
    EXPECT_FALSE(controls->activeSelf()) << "the pad was used last";
    Tap({640, 200});
    PadFrame();
    EXPECT_TRUE(controls->activeSelf()) << "a touch brings them back";
}

TEST_F(GamepadPlayTest, TheHudHintShowsThePadsButtonsAfterThePadIsUsed) {
    Open("Gameplay"); // the hint shows with the START panel
    // Looks the label up anew on each call, so every check reads the current text; an absent
    // object yields "missing", which fails the searches with a readable message.
    auto hint = [] {
        GameObject* o = SceneManager::Instance().Find("InstructionKeyboard", true);
        return o ? o->GetComponent<TextLabel>()->text : std::string("missing");
    };
    // A shoulder button marks the pad as used without pressing START, which would end the panel
    // the hint shows with.
    Press(PadButton::LeftShoulder);
    EXPECT_NE(hint().find("Gamepad:"), std::string::npos) << hint();
    EXPECT_NE(hint().find("Start pauses"), std::string::npos) << hint();
    Frame({PlatformEvent::Key("2", true), PlatformEvent::Key("2", false)});
    EXPECT_NE(hint().find("Keyboard:"), std::string::npos) << "a key hands the hint back: " << hint();
}

TEST_F(GamepadPlayTest, TheDPadMovesTheMenuFocusAndAPressesTheFocusedButton) {
    Open("MainMenu");
    PadFrame();
    GameObject* first = UIEventSystem::focused();
    ASSERT_NE(first, nullptr);
    Press(PadButton::DPadDown);
    GameObject* second = UIEventSystem::focused();
    ASSERT_NE(second, first) << "the d-pad moves the focus";
    EXPECT_TRUE(UIEventSystem::focusVisible()) << "and the focused button is highlighted";
    Press(PadButton::DPadUp);
    EXPECT_EQ(UIEventSystem::focused(), first);
    Press(PadButton::DPadDown); // Settings, as Tab reaches it from Play
    Press(PadButton::A);
    StepFrames(1);
    EXPECT_EQ(SceneManager::Instance().activeSceneName(), "SettingsScene");
}

TEST_F(GamepadPlayTest, BLeavesAResultsScreenForTheMenuAsEscapeDoes) {
    Open("LoseScene");
    Press(PadButton::B);
    // Scene changes are deferred: the load that B asked for is carried out here, before the name
    // is read.
    SceneManager::Instance().ProcessPendingLoad();
    EXPECT_EQ(SceneManager::Instance().activeSceneName(), "MainMenu");
}

// On the bonus screen Escape and B lead back to the menu; with a dialog open they cancel the dialog
// instead, and the screen stays.
TEST_F(GamepadPlayTest, BAndEscapeCancelAnOpenDialogAndTheScreenStays) {
    struct Case {
        const char* name;
        bool pad;
    };
    // Each round opens the bonus screen afresh, because the round before it ends in the main menu.
    for (const Case& c : {Case{"B", true}, Case{"Escape", false}}) {
        SCOPED_TRACE(c.name);
        Open("BonusScene");
        auto* dialog = SceneManager::Instance().FindComponent<ModalDialogManager>();
        ASSERT_NE(dialog, nullptr);
        // Empty until the dialog calls back, so a dialog that closes without answering differs
        // from one that answers false.
        std::optional<bool> answer;
        dialog->Show("Remove?", [&](bool ok) { answer = ok; });
        PadFrame();
        ASSERT_TRUE(dialog->IsShown());
        if (c.pad)
            Press(PadButton::B);
        else
            Key(KeyCode::Escape);
        // Had the same press also asked to leave the screen, that load would happen here and the
        // scene check below would fail.
        SceneManager::Instance().ProcessPendingLoad();
        EXPECT_EQ(answer, std::optional<bool>(false));
        EXPECT_FALSE(dialog->IsShown());
        EXPECT_EQ(SceneManager::Instance().activeSceneName(), "BonusScene");
        // With the dialog gone, the key is the screen's way back again.
        if (c.pad)
            Press(PadButton::B);
        else
            Key(KeyCode::Escape);
        SceneManager::Instance().ProcessPendingLoad();
        EXPECT_EQ(SceneManager::Instance().activeSceneName(), "MainMenu");
    }
}

TEST_F(GamepadPlayTest, DamageRumblesThePadUnlessSwitchedOff) {
    StartLevel();
    Player().SetDamage();
    PadFrame();
    EXPECT_EQ(pad.rumbles, 1);
    KeyboardConfigSystem::SetRumble(false);
    // Clears the first hit before the second, so that the unchanged count comes from the setting;
    // rumbles is a running total, and staying at 1 means nothing was added.
    Player().ResetDamage();
    Player().SetDamage();
    PadFrame();
    EXPECT_EQ(pad.rumbles, 1) << "switched off in the settings";
}

} // namespace
