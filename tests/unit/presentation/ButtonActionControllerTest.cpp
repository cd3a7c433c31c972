/*
 * Checks the controller that gives buttons their actions by object name: changing scenes, opening
 * links, starting levels, resetting the save and leaving the game. A test usually creates named
 * buttons, adds the controller and then clicks, reading the outcome from the scene system, the
 * click sound, the log and the toast. Buttons that are hidden or made after the controller have to
 * work too. The exit and the reset take more than one step: the exit waits on game time after its
 * click, and the reset waits for an answer in a dialog.
 */
#include "presentation/ButtonActionController.h"

#include "foundation/ApiEndPoints.h"
#include "gameplay/GameManager.h"
#include "persistence/ProgressSystem.h"
#include "persistence/SaveSystem.h"
#include "platform/Application.h"
#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/RectTransform.h"
#include "platform/Routine.h"
#include "platform/Slider.h"
#include "platform/TextLabel.h"
#include "platform/Time.h"
#include "platform/Toast.h"
#include "presentation/ModalDialogManager.h"
#include "presentation/SettingsController.h"
#include "server_api/GameStatsSystem.h"
#include "unit/presentation/MenuTestSupport.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <tuple>
#include <vector>

namespace {

class ButtonActionControllerTest : public MenuFixture {
  protected:
    Button* MakeButton(const std::string& name) { return Object(name)->AddComponent<Button>(); }
    ButtonActionController* MakeController() {
        controllerObject = Object("Buttons");
        return controllerObject->AddComponent<ButtonActionController>();
    }
    // The menu's dialog on the controller's object, built on a canvas as at the screen's start.
    ModalDialogManager* AddDialog() {
        GameObject* canvas = Object("Canvas");
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<RectTransform>();
        // The dialog is put on the controller's object, so MakeController has to be called before
        // this. The canvas must exist under the given name by the time the frame step builds the
        // dialog.
        auto* dialog = controllerObject->AddComponent<ModalDialogManager>();
        dialog->parentCanvasName = "Canvas";
        StepFrames(1);
        return dialog;
    }
    bool Opened(const std::string& url) const {
        // The log line written when a link is opened stands for the browser here, so the address
        // has to match in full.
        return std::find(infos.begin(), infos.end(), "Opening " + url) != infos.end();
    }

    GameObject* controllerObject = nullptr;
};

TEST_F(ButtonActionControllerTest, WiresEveryNamedButtonShownHiddenOrMadeLater) {
    Button* shown = MakeButton("SettingsButton");
    Button* hidden = MakeButton("ShareButton");
    hidden->gameObject().SetActive(false); // a panel that slides in later
    Button* other = MakeButton("SomeOtherButton");
    // Carries one of the known names but no Button component. The controller has to pass over it
    // without an error, as the empty log at the end confirms.
    Object("EnemyShapesButton");              // no button on it
    Button* twin = MakeButton("ShareButton"); // the same name on another hidden panel
    twin->gameObject().SetActive(false);
    MakeController();
    Button* later = MakeButton("BonusButton"); // a dialog's or panel's button made after the screen started
    const auto scene = [] { return SceneSystem::Instance().currentScene.value_or(""); };
    shown->Click();
    EXPECT_EQ(scene(), "SettingsScene");
    hidden->gameObject().SetActive(true);
    hidden->Click();
    EXPECT_EQ(scene(), "ShareScene");
    later->Click();
    EXPECT_EQ(scene(), "BonusScene");
    twin->gameObject().SetActive(true);
    twin->Click();
    EXPECT_EQ(scene(), "ShareScene");
    // Silences the click of the earlier buttons; otherwise ClickSounded could report their sound
    // and not this button's.
    audio->sfxSource->Stop();
    other->Click(); // not one of the names: no sound, no action
    EXPECT_FALSE(ClickSounded());
    EXPECT_EQ(scene(), "ShareScene");
    EXPECT_TRUE(log->lines.empty());
}

TEST_F(ButtonActionControllerTest, AButtonsOwnListenersRunBeforeItsNamedAction) {
    Button* menu = MakeButton("MenuButton");
    MakeController();
    // Added after the wiring, as the pause adds its resume at its start step: it still runs first.
    bool sceneRequestedBeforeOwnListener = true;
    menu->AddListener(
        [&] { sceneRequestedBeforeOwnListener = SceneSystem::Instance().currentScene.has_value(); });
    menu->Click();
    EXPECT_FALSE(sceneRequestedBeforeOwnListener);
    EXPECT_EQ(SceneSystem::Instance().currentScene, "MainMenu");
}

TEST_F(ButtonActionControllerTest, TouchButtonsGetOneTouchHandlerEvenWhenTheirPanelIsHidden) {
    GameObject* panel = Object("TouchScreenPanel");
    GameObject* jump = SceneManager::Instance().CreateObject("JumpTouchButton", &panel->transform);
    jump->AddComponent<Button>();
    GameObject* shoot = SceneManager::Instance().CreateObject("ShootTouchButton", &panel->transform);
    shoot->AddComponentByName("TouchScreenButtonHandler"); // the HUD brings its own
    // Both buttons lie under a panel that is hidden before the controller is created, so the
    // handler has to be added to inactive objects as well. Shoot already has one and must not get
    // a second, since two would answer the same touch.
    shoot->AddComponent<Button>();
    panel->SetActive(false);
    MakeController();
    StepFrames(1);
    const auto handlers = [](GameObject* o) {
        return std::count_if(o->components().begin(), o->components().end(),
                             [](const auto& c) { return c->typeName() == "TouchScreenButtonHandler"; });
    };
    EXPECT_EQ(handlers(jump), 1);
    EXPECT_EQ(handlers(shoot), 1);
}

TEST_F(ButtonActionControllerTest, SceneButtonsPlayTheClickAndMenuMusicAndChangeScene) {
    struct Case {
        const char* button;
        const char* scene;
    };
    const Case cases[] = {{"MenuButton", "MainMenu"},
                          {"SettingsButton", "SettingsScene"},
                          {"ShareButton", "ShareScene"},
                          {"BonusButton", "BonusScene"},
                          {"EnemyShapesButton", "EnemyShapesScene"}};
    for (const Case& c : cases) {
        // Each round starts from an empty scene and scene system, so a scene left by the previous
        // button cannot pass for this one's. The reset also removes the fixture's audio system, so
        // a new one is made with the two sounds the buttons need.
        SceneManager::Instance().Reset();
        SceneSystem::Instance().ResetForTests();
        audio = Object("AudioSystem")->AddComponent<AudioSystem>();
        audio->musicSoundCollection = {{"Menu", AudioClip::Find("Tune")}};
        audio->sfxSoundCollection = {{"Click", AudioClip::Find("Tick")}};
        Button* button = MakeButton(c.button);
        MakeController();
        button->Click();
        EXPECT_TRUE(ClickSounded()) << c.button;
        EXPECT_TRUE(MenuMusicPlaying()) << c.button;
        // The scene system records the request at once, both as the current scene and on top of
        // its stack. The scene itself is loaded only with the next frame, and the menu music has
        // to carry on through that change.
        EXPECT_EQ(SceneSystem::Instance().currentScene, c.scene) << c.button;
        ASSERT_FALSE(SceneSystem::Instance().stackScenes.empty());
        EXPECT_EQ(SceneSystem::Instance().stackScenes.back().sceneName, c.scene);
        StepFrames(1);
        EXPECT_EQ(SceneManager::Instance().activeSceneName(), c.scene) << c.button;
        EXPECT_TRUE(MenuMusicPlaying()) << "the music goes on in " << c.scene;
    }
}

TEST_F(ButtonActionControllerTest, LinksOpenTheSitesPagesInTheBrowser) {
    struct Case {
        const char* button;
        std::string url;
    };
    const std::string site = ApiEndPoints::SITE_URL;
    const Case cases[] = {{"VisitOurSiteButton", site + "?utm_source=app"},
                          {"TermsOfServiceLink", site + "/info/terms-of-service?utm_source=app"},
                          {"PrivacyPolicyLink", site + "/info/privacy-policy?utm_source=app"}};
    std::vector<Button*> buttons;
    for (const Case& c : cases)
        buttons.push_back(MakeButton(c.button));
    MakeController();
    for (size_t i = 0; i < buttons.size(); ++i) {
        buttons[i]->Click();
        EXPECT_TRUE(Opened(cases[i].url)) << cases[i].button;
    }
    // Links leave the player on the same screen: no scene may be requested.
    EXPECT_FALSE(SceneSystem::Instance().currentScene);
}

TEST_F(ButtonActionControllerTest, HeldTouchButtonsAndTheCoinIconDoNothingOnClick) {
    struct Case {
        const char* button;
        bool clickSound;
    };
    for (const Case& c :
         {Case{"JumpTouchButton", false}, Case{"ShootTouchButton", false}, Case{"CoinIcon", true}}) {
        // Stops the sound of the round before, so that the silence expected from the touch buttons
        // is really theirs.
        audio->sfxSource->Stop();
        Button* button = MakeButton(c.button);
        ButtonActionController* controller = MakeController();
        // A click on the touch buttons is silent and does nothing here. The coin icon plays the
        // click sound but has no action either.
        button->Click();
        EXPECT_EQ(ClickSounded(), c.clickSound) << c.button;
        EXPECT_FALSE(SceneSystem::Instance().currentScene) << c.button;
        EXPECT_TRUE(log->Errors().empty()) << c.button;
        // Both objects are removed, and the step completes it, so that the next round has a single
        // controller and one button to wire.
        SceneManager::Instance().Destroy(button->gameObject());
        SceneManager::Instance().Destroy(controller->gameObject());
        StepFrames(1);
    }
}

TEST_F(ButtonActionControllerTest, MenuButtonClearsAFullScoreAndReportsTheQuit) {
    auto* stats = Object("GameStatsSystem")->AddComponent<GameStatsSystem>();
    Button* menu = MakeButton("MenuButton");
    MakeController();
    BaseProgress& score = ProgressSystem::Instance().Score;
    struct Case {
        int32_t before, after;
    };
    const int32_t max = score.GetMaxProgress();
    // Only a score that has reached its maximum is cleared. One point below it, the score survives
    // the way back to the menu, while the quit is reported in both cases.
    for (const Case& c : {Case{max - 1, max - 1}, Case{max, 0}}) {
        score.Set(c.before);
        menu->Click();
        EXPECT_EQ(score.Get(), c.after) << c.before;
        EXPECT_EQ(stats->lastActionId(), GameStatsSystem::ACTION_QUIT);
        EXPECT_EQ(stats->lastActionDescription(), "");
    }
}

TEST_F(ButtonActionControllerTest, PlayAndStartGoThroughTheLevelManager) {
    Button* play = MakeButton("PlayButton");
    Button* start = MakeButton("StartButton");
    MakeController();
    // Without a game manager each of the two buttons logs one error and requests no scene.
    play->Click();
    start->Click();
    EXPECT_EQ(log->Errors(), (std::vector<std::string>{"GameManager not found", "GameManager not found"}));
    EXPECT_FALSE(SceneSystem::Instance().currentScene);

    auto* manager = Object("GameManager")->AddComponent<GameManager>();
    // The level number becomes part of the scene name, so level 3 leads to "Gameplay3".
    ProgressSystem::Instance().Level.Set(3);
    play->Click();
    EXPECT_EQ(SceneSystem::Instance().currentScene, "Gameplay3");
    start->Click();
    EXPECT_TRUE(manager->isGameStarted);
}

TEST_F(ButtonActionControllerTest, PlayAgainLoadsTheLevelOfTheSavedProgressAgain) {
    Button* again = MakeButton("PlayAgainButton");
    again->gameObject().SetActive(false); // the game-over panel starts hidden
    MakeController();
    again->gameObject().SetActive(true);
    again->Click();
    EXPECT_EQ(log->Errors(), (std::vector<std::string>{"GameManager not found"}));

    // The button was wired before this manager existed, so the manager has to be looked up at the
    // time of the click.
    Object("GameManager")->AddComponent<GameManager>();
    // Level 1 uses the plain "Gameplay" scene with no number. At level 4 with a super boss mark of
    // -4, the mark leads to the boss scene instead of the numbered level.
    for (auto [level, mark, scene] : {std::tuple{1, 0, "Gameplay"}, std::tuple{4, -4, "GameplaySuperBoss"}}) {
        ProgressSystem::Instance().Level.Set(level);
        ProgressSystem::Instance().SuperBossLevel.Set(mark);
        again->Click();
        EXPECT_EQ(SceneSystem::Instance().currentScene, scene);
    }
}

TEST_F(ButtonActionControllerTest, SuperWeaponIconWithoutChargesSaysSo) {
    // With no charges left the click only explains itself with a toast that stays for 3 seconds.
    // It is not treated as an error.
    ProgressSystem::Instance().SuperWeapon.Set(0);
    Button* icon = MakeButton("SuperWeaponIcon");
    MakeController();
    icon->Click();
    Toast* toast = Toast::Instance();
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(toast->text(), "Super Weapon is out");
    EXPECT_EQ(toast->icon(), "Info");
    EXPECT_FLOAT_EQ(toast->secondsLeft(), 3);
    EXPECT_TRUE(log->Errors().empty());
}

TEST_F(ButtonActionControllerTest, ExitStopsTheSoundAtOnceAndQuitsFiveGameSecondsLater) {
    // The request belongs to the whole process and cannot be taken back here. If another test has
    // already made it, the checks for false could not hold, so this one is skipped.
    if (Application::quitRequested()) GTEST_SKIP() << "a quit was already requested in this process";
    audio->PlayMusic("Menu");
    Button* exit = MakeButton("ExitButton");
    MakeController();
    exit->Click();
    EXPECT_FALSE(MenuMusicPlaying());
    // Ten seconds' worth of frames pass at time scale 0 and none of them counts towards the wait.
    Time::setTimeScale(0); // a paused game holds the quit back
    StepFrames(600);
    EXPECT_FALSE(Application::quitRequested());
    Time::setTimeScale(1);
    // At 60 frames a second the wait is 300 frames. After 290 the quit must still be pending, and
    // 15 more take it to 305, past the limit.
    StepFrames(290);
    EXPECT_FALSE(Application::quitRequested());
    StepFrames(15);
    EXPECT_TRUE(Application::quitRequested());
}

TEST_F(ButtonActionControllerTest, ExitSaysItIsClosingAndNoButtonWorksMeanwhile) {
    Button* exit = MakeButton("ExitButton");
    Button* play = MakeButton("PlayButton");
    GameObject* dialog = Object("DialogWindow");
    // Sits in an inactive dialog, to show that the exit disables hidden buttons too. Otherwise a
    // dialog opened during the wait would still have a working button.
    Button* hidden =
        SceneManager::Instance().CreateObject("OKButton", &dialog->transform)->AddComponent<Button>();
    dialog->SetActive(false);
    ButtonActionController* controller = MakeController();
    exit->Click();
    EXPECT_TRUE(controller->IsExiting());
    for (Button* b : {exit, play, hidden})
        EXPECT_FALSE(b->interactable) << b->gameObject().name;
    ASSERT_NE(Toast::Instance(), nullptr);
    EXPECT_EQ(Toast::Instance()->text(), ButtonActionController::EXIT_MESSAGE);
    // Four of the five seconds pass, longer than the 3 seconds the super weapon message gets, and
    // still short of the quit itself.
    StepFrames(60 * 4);
    EXPECT_TRUE(Toast::Instance()->IsShowing()) << "the message stays for the whole wait";
    play->Click();
    EXPECT_FALSE(SceneSystem::Instance().currentScene) << "a disabled Play starts nothing";
}

TEST_F(ButtonActionControllerTest, DestroyedControllerDetachesOnlyItsListenersAndDropsTheExit) {
    Button* exit = MakeButton("ExitButton");
    int otherClicks = 0;
    exit->AddListener([&otherClicks] { ++otherClicks; });
    ButtonActionController* controller = MakeController();
    // Starts the exit, so that a quit is pending when its controller is destroyed.
    exit->Click();
    SceneManager::Instance().Destroy(controller->gameObject());
    StepFrames(1);
    // The controller's listener is gone and the test's own is left. That one counts both clicks,
    // the one before the destruction and the one after.
    ASSERT_EQ(exit->onClick.size(), 1u);
    exit->Click();
    EXPECT_EQ(otherClicks, 2);
    // The waiting exit ends with the controller. A routine left over here would still ask for a
    // quit later.
    EXPECT_EQ(RoutineScheduler::Instance().routineCount(), 0u);
}

// Adds a settings screen with volume sliders, a reset button and values away from their defaults,
// so that a reset, or its absence, shows in the save, the audio sources and the sliders.
class ResetButtonTest : public ButtonActionControllerTest {
  protected:
    void SetUp() override {
        ButtonActionControllerTest::SetUp();
        // The sliders carry the names of the two volumes and are created before the settings
        // controller that works with them.
        for (const char* name : {"MusicVolume", "SFXVolume"})
            Object(name)->AddComponent<Slider>();
        Object("Settings")->AddComponent<SettingsController>();
        reset = MakeButton("ResetButton");
        MakeController();
        audio->ChangeMusicVolume(0.2f);
        audio->ChangeSFXVolume(0.3f);
        ProgressSystem::Instance().Score.Set(42);
        // The volumes were changed after the sliders were made, so the sliders are brought in line
        // by hand. This lets the cancel test expect exactly 0.2 on the music slider.
        SettingsController::Instance->SetVolumeSlidersFromSettings();
    }
    // The default of -1 is not used as a volume here, so a key missing from the save cannot be
    // mistaken for a stored value.
    float Saved(const char* key) const { return SaveSystem::Instance().LoadData(key, -1.0f); }
    Button* reset = nullptr;
};

TEST_F(ResetButtonTest, ConfirmedResetClearsTheSaveAndRestoresFullVolume) {
    ModalDialogManager* dialog = AddDialog();
    reset->Click();
    ASSERT_TRUE(dialog->IsShown());
    EXPECT_EQ(dialog->messageText->text, ButtonActionController::RESET_MESSAGE);
    EXPECT_FLOAT_EQ(Saved(SaveSystem::MUSIC_VOLUME_KEY), 0.2f); // nothing happens before the answer
    // Until this click only the question is on screen. After it the score is 0 and both volumes
    // are 1 in the save, on the music source and on the sliders, which have to be refreshed as
    // well or they would show the old levels.
    dialog->okButton->Click();
    EXPECT_EQ(ProgressSystem::Instance().Score.Get(), 0);
    EXPECT_FLOAT_EQ(Saved(SaveSystem::MUSIC_VOLUME_KEY), 1.0f);
    EXPECT_FLOAT_EQ(Saved(SaveSystem::SFX_VOLUME_KEY), 1.0f);
    EXPECT_FLOAT_EQ(audio->musicSource->volume(), 1.0f);
    EXPECT_FLOAT_EQ(SettingsController::Instance->musicSlider->value(), 1.0f);
    EXPECT_FLOAT_EQ(SettingsController::Instance->sfxSlider->value(), 1.0f);
    ASSERT_NE(Toast::Instance(), nullptr);
    EXPECT_TRUE(Toast::Instance()->IsShowing());
    EXPECT_EQ(Toast::Instance()->text(), ButtonActionController::RESET_DONE_MESSAGE);
    const auto infos = log->Infos();
    EXPECT_NE(std::find(infos.begin(), infos.end(), "User pressed RemoveAccount OK"), infos.end());
}

TEST_F(ResetButtonTest, CancelledResetChangesNothing) {
    ModalDialogManager* dialog = AddDialog();
    reset->Click();
    // Cancelling closes the dialog and leaves the score of 42 and the volume of 0.2 as SetUp made
    // them.
    dialog->cancelButton->Click();
    EXPECT_FALSE(dialog->IsShown());
    EXPECT_FALSE(Toast::Instance()->IsShowing()) << "nothing was reset, so nothing is confirmed";
    EXPECT_EQ(ProgressSystem::Instance().Score.Get(), 42);
    EXPECT_FLOAT_EQ(Saved(SaveSystem::MUSIC_VOLUME_KEY), 0.2f);
    EXPECT_FLOAT_EQ(SettingsController::Instance->musicSlider->value(), 0.2f);
}

TEST_F(ResetButtonTest, WithoutADialogNothingIsReset) {
    // No dialog was added, so the question cannot be asked. The reset then stops with an error and
    // does not go ahead unconfirmed.
    reset->Click();
    EXPECT_EQ(log->Errors(), (std::vector<std::string>{"ModalDialogController not found"}));
    EXPECT_EQ(ProgressSystem::Instance().Score.Get(), 42);
}

TEST_F(ResetButtonTest, ConfirmedOnAScreenWithoutSlidersStillResets) {
    // Removes the settings controller, and the step completes it, so the reset has no sliders to
    // update. It still has to clear the progress and store full volume.
    SceneManager::Instance().Destroy(SettingsController::Instance->gameObject());
    StepFrames(1);
    ModalDialogManager* dialog = AddDialog();
    reset->Click();
    dialog->okButton->Click();
    EXPECT_EQ(ProgressSystem::Instance().Score.Get(), 0);
    EXPECT_FLOAT_EQ(Saved(SaveSystem::MUSIC_VOLUME_KEY), 1.0f);
}

} // namespace
