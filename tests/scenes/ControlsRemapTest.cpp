// The settings screen's controls panel driven as a player drives it, and the level played with
// the keys it bound: the new key works, the old one does not, and the choice outlives a restart.
#include "foundation/KeyboardConfigSystem.h"
#include "gameplay/GameManager.h"
#include "gameplay/PlayerController.h"
#include "platform/TextLabel.h"
#include "presentation/ControlsPanelController.h"
#include "support/HeadlessScreenshots.h"
#include "support/RealSceneFixture.h"

#include <gtest/gtest.h>

namespace {

// Rebinds keys in the settings scene through clicks and key events, then checks the button labels,
// the message line, the stored bindings and the jump they give in level 1. The helpers look
// objects up by name in the open scene, so a test opens its scene before using them. A rebind
// takes two steps: a click on an action's button starts the capture, and the next key press ends
// it. KeyboardConfigSystem holds static state that the tests here share, so it is reset before and
// after each one.
class ControlsRemapTest : public RealSceneFixture {
  protected:
    void SetUp() override {
        RealSceneFixture::SetUp();
        KeyboardConfigSystem::ResetForTests();
    }
    void TearDown() override {
        // Undone in the reverse order of SetUp, so the bindings are reset while the base fixture
        // is still up.
        KeyboardConfigSystem::ResetForTests();
        RealSceneFixture::TearDown();
    }
    void ClickOn(const std::string& name) {
        const ScreenRect r = RectOf(name);
        // The click lands on the centre: a 200 by 40 button at (100, 60) is hit at (200, 80).
        Click({r.x + r.w / 2, r.y + r.h / 2});
    }
    // A real key event, as the keyboard sends it.
    void Press(const char* sdlName) {
        Frame({PlatformEvent::Key(sdlName, true), PlatformEvent::Key(sdlName, false)});
    }
    static std::string LabelOf(const std::string& button) {
        GameObject* b = SceneManager::Instance().Find(button);
        // A button or label that is not found gives "missing", so the comparison fails with a
        // readable text instead of a null access.
        Transform* l = b ? b->transform.Find("Label") : nullptr;
        return l ? l->gameObject().GetComponent<TextLabel>()->text : "missing";
    }
    static std::string Message() {
        GameObject* o = SceneManager::Instance().Find("ControlsMessage");
        return o ? o->GetComponent<TextLabel>()->text : "missing";
    }
    // Into level 1 past its START panel, standing on the ground.
    void StartLevel() {
        Open("Gameplay");
        Key(KeyCode::Return);
        ASSERT_TRUE(GameManager::Instance->isGameStarted);
        StepFrames(30);
    }
    bool JumpsOn(KeyCode key) {
        PlayerController& player = *PlayerController::Instance;
        // Cleared before the wait so that a jump from an earlier call cannot pass for an answer to
        // this key.
        player.isJumping = false;
        for (int i = 0; i < 60; ++i)
            Frame(); // back on the ground, the last key's press long gone
        Key(key);
        return player.isJumping;
    }
};

TEST_F(ControlsRemapTest, AReboundKeyJumpsTheOldOneNoLongerDoesAndItOutlivesARestart) {
    Open("SettingsScene");
    EXPECT_EQ(LabelOf("KeyJump"), "Up / W / Space");
    ClickOn("KeyJump");
    EXPECT_EQ(LabelOf("KeyJump"), "press a key...");
    Press("J");
    EXPECT_EQ(LabelOf("KeyJump"), "J");
    EXPECT_NE(Message().find("Jump: J"), std::string::npos) << Message();

    KeyboardConfigSystem::ResetForTests(); // a new start: nothing in memory but the store
    StartLevel();
    EXPECT_TRUE(JumpsOn(KeyCode::J)) << "the new key";
    EXPECT_FALSE(JumpsOn(KeyCode::UpArrow)) << "the old key";
    // A rebind replaces the action's list of keys, so W is checked as well as the first default.
    EXPECT_FALSE(JumpsOn(KeyCode::W));
}

TEST_F(ControlsRemapTest, ArrowsAndEnterAreBindableAndEscapeCancelsWithoutChangingAnything) {
    Open("SettingsScene");
    ClickOn("KeyWeapon1");
    Press("Escape");
    EXPECT_EQ(LabelOf("KeyWeapon1"), "1");
    EXPECT_EQ(Message(), "Nothing changed");
    // The Escape that ends the capture must not also take the player out of the settings.
    EXPECT_EQ(SceneManager::Instance().activeSceneName(), "SettingsScene");

    // Keys the menu's focus uses reach the capture instead of moving the focus.
    ClickOn("KeyWeapon1");
    Press("Down");
    EXPECT_EQ(LabelOf("KeyWeapon1"), "Down");
    EXPECT_EQ(KeyboardConfigSystem::Bindings().Of(GameAction::Weapon1).Keys,
              std::vector<KeyCode>{KeyCode::DownArrow});
    EXPECT_FALSE(SceneManager::Instance()
                     .Find("SettingsControlsPanel")
                     ->GetComponent<ControlsPanelController>()
                     ->capturing());
}

TEST_F(ControlsRemapTest, AConflictSaysWhatMovedAndResetRestoresTheDefaults) {
    Open("SettingsScene");
    ClickOn("KeyShoot");
    Press("1");
    EXPECT_EQ(LabelOf("KeyShoot"), "1");
    // The key 1 belonged to weapon 1, so the two actions trade: shoot takes 1 and weapon 1 gets
    // Enter, without the Keypad Enter that shoot also had.
    EXPECT_EQ(LabelOf("KeyWeapon1"), "Enter") << "weapon 1 gets the replaced key";
    EXPECT_NE(Message().find("Weapon 1"), std::string::npos) << Message();

    ClickOn("ResetBindingsButton");
    EXPECT_EQ(LabelOf("KeyShoot"), "Enter / Keypad Enter");
    EXPECT_EQ(LabelOf("KeyWeapon1"), "1");
    // Dropping the bindings in memory first makes the comparison below cover what Load brings
    // back, not what the reset button left in memory.
    KeyboardConfigSystem::ResetForTests();
    KeyboardConfigSystem::Load();
    EXPECT_EQ(KeyboardConfigSystem::Bindings().ToJson(), SerializableBindings::Defaults().ToJson())
        << "reset is saved";

    ClickOn("RumbleButton");
    EXPECT_EQ(LabelOf("RumbleButton"), "Rumble: off");
    EXPECT_FALSE(KeyboardConfigSystem::Rumble());
}

TEST_F(ControlsRemapTest, ThePanelSitsOnTheLeftHalfBesideTheVolumesAndIsPhotographed) {
    Open("SettingsScene");
    const ScreenRect panel = RectOf("SettingsControlsPanel");
    const ScreenRect volumes = RectOf("VolumePanel");
    const ScreenRect back = RectOf("MenuButton");
    // The middle is 640 for a screen 1280 wide, so these two limits mean halves only at that
    // width.
    EXPECT_LE(panel.x + panel.w, 640) << "the left half";
    EXPECT_GE(volumes.x, 640) << "the volumes on the right half";
    EXPECT_LE(panel.y + panel.h, back.y) << "above the back button";
    EXPECT_GE(panel.y, RectOf("Title").y + RectOf("Title").h) << "below the title";

    HeadlessScreenshots shots;
    ASSERT_TRUE(shots.Open("controls panel"));
    Frame();
    EXPECT_TRUE(shots.Shot("settings-controls.png"));
    ClickOn("KeyShoot");
    Press("1");
    EXPECT_TRUE(shots.Shot("settings-controls-conflict.png"));
    shots.Close();
}

} // namespace
