/*
 * Checks what a pause stops, what it leaves running and what ends it. BuildHud() puts together a
 * pause button, a hidden panel with its buttons and, last, the PauseController; clicks, keys and
 * focus changes then act on that controller. The tests read the result from the controller's flag,
 * the global time scale, the panel's active state and the player. The HUD has to be built before
 * the first Frame(), and tests about the running game call StartPlay() as well.
 */
#include "gameplay/PauseController.h"
#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/KeyboardNavigation.h"
#include "presentation/ButtonActionController.h"
#include "presentation/UISlideEffectView.h"
#include "unit/gameplay/PlayerTestSupport.h"

namespace {

// A test routine owner: counts frames of game time.
class Ticker : public Component {
  public:
    int ticks = 0;
    bool delayedCallRan = false;
    // Starts one repeating wait and one single delayed call, so a test can see that a pause holds
    // back both kinds.
    void OnStart() override {
        StartRoutine(Tick(this));
        ScheduleCall("late", 1.0f, [this] { delayedCallRan = true; });
    }
    // The owner is passed in as a pointer because a static coroutine has no object of its own. The
    // loop has no end, so the routine must not outlive the Ticker it counts for.
    static Routine Tick(Ticker* self) {
        while (true) {
            co_await Seconds{0.1f};
            ++self->ticks;
        }
    }
};

class PauseTest : public PlayerFixture {
  protected:
    // The panel is hidden only after its buttons are in place, and the controller is added last so
    // that it finds a finished HUD when it starts. Without a panel, the resume and menu buttons
    // are not made either; the flags exist to test those gaps.
    void BuildHud(bool withPanel = true, bool withMenuButton = true) {
        GameObject* hud = Make("HUD");
        hud->AddComponent<Canvas>();
        pauseButton = AddButton("PauseButton", &hud->transform);
        if (withPanel) {
            panel = SceneManager::Instance().CreateObject("PausePanel", &hud->transform);
            panel->AddComponent<RectTransform>();
            slide = panel->AddComponent<UISlideEffectView>();
            resume = AddButton("ResumePauseButton", &panel->transform);
            if (withMenuButton) menu = AddButton("MenuButton", &panel->transform);
            panel->SetActive(false); // the HUD keeps it hidden, buttons and all
        }
        pause = Make("Pause")->AddComponent<PauseController>();
    }
    // The image is needed besides the button because PauseTint() reads its colour from there.
    static Button* AddButton(const std::string& name, Transform* parent) {
        GameObject* o = SceneManager::Instance().CreateObject(name, parent);
        o->AddComponent<RectTransform>();
        o->AddComponent<UIImage>();
        return o->AddComponent<Button>();
    }
    Color PauseTint() const { return pauseButton->gameObject().GetComponent<UIImage>()->color; }

    PauseController* pause = nullptr;
    Button* pauseButton = nullptr;
    Button* resume = nullptr;
    Button* menu = nullptr;
    GameObject* panel = nullptr;
    UISlideEffectView* slide = nullptr;
};

TEST_F(PauseTest, ThePauseButtonTogglesTimePanelAndTint) {
    BuildLevel();
    BuildHud();
    Frame();
    EXPECT_FALSE(panel->activeSelf());
    pauseButton->Click();
    EXPECT_TRUE(pause->GetIsPaused());
    EXPECT_FLOAT_EQ(Time::timeScale(), 0);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_FLOAT_EQ(PauseTint().r, 0.7f);
    pauseButton->Click();
    EXPECT_FALSE(pause->GetIsPaused());
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FLOAT_EQ(PauseTint().r, 1.0f);
    // The two buttons on the panel must each lift the pause by themselves, so the game is paused
    // anew for each.
    for (Button* lift : {resume, menu}) {
        pauseButton->Click();
        lift->Click();
        EXPECT_FALSE(pause->GetIsPaused());
        EXPECT_FLOAT_EQ(Time::timeScale(), 1);
    }
}

TEST_F(PauseTest, PauseStopsGameTimeRoutinesAndCallsButNotTheSlideIn) {
    BuildLevel();
    BuildHud();
    auto* ticker = Make("Ticker")->AddComponent<Ticker>();
    StartPlay();
    RunSeconds(0.55);
    const int ticksBefore = ticker->ticks;
    // Ticks fall due at 0.1 to 0.5 seconds, five in all. Asking for four leaves room for waits
    // that end on the next frame.
    EXPECT_GE(ticksBefore, 4);
    launcher->Fire();
    const Ref<GameObject> bullet(SceneManager::Instance().FindWithTag("BulletPlayer"));
    const float bulletX = bullet->transform.position().x;
    const double gameTime = Time::time();
    pauseButton->Click();
    // Read right after the click and before a frame runs, so it is the panel's position before it
    // slides.
    const Vec2 slideStart = slide->layout->anchoredPosition;
    Input::SetKey(KeyCode::RightArrow, true);
    const float playerX = PlayerPos().x;
    // Longer than the delayed call of one second and the bullet's end at three, so both would show
    // if they ran on real time.
    RunSeconds(5);
    EXPECT_EQ(ticker->ticks, ticksBefore);
    EXPECT_FALSE(ticker->delayedCallRan);
    EXPECT_DOUBLE_EQ(Time::time(), gameTime);
    ASSERT_TRUE(bullet); // its 3-second end waits as well
    EXPECT_FLOAT_EQ(bullet->transform.position().x, bulletX);
    EXPECT_FLOAT_EQ(PlayerPos().x, playerX);
    // The panel slid in on unscaled time while everything else stood still.
    EXPECT_NE(slide->layout->anchoredPosition.y, slideStart.y);
    EXPECT_NEAR(slide->layout->anchoredPosition.y, slide->targetPosition.y, 1.0f);
    Input::SetKey(KeyCode::RightArrow, false);
    resume->Click();
    // 0.55 seconds had passed before the pause, so one more second takes the delayed call past its
    // due time.
    RunSeconds(1);
    EXPECT_GT(ticker->ticks, ticksBefore);
    EXPECT_TRUE(ticker->delayedCallRan);
}

TEST_F(PauseTest, LosingFocusPausesAndFocusAloneDoesNotResume) {
    BuildLevel();
    BuildHud();
    Frame();
    PauseController::OnApplicationFocus(false);
    EXPECT_TRUE(pause->GetIsPaused());
    EXPECT_TRUE(panel->activeSelf());
    // Getting focus back must leave the game paused until the player resumes it.
    PauseController::OnApplicationFocus(true);
    EXPECT_TRUE(pause->GetIsPaused());
    PauseController::OnApplicationFocus(false); // already paused: stays paused
    EXPECT_TRUE(pause->GetIsPaused());
}

TEST_F(PauseTest, LeavingTheSceneWhilePausedDoesNotFreezeTheNextOne) {
    BuildLevel();
    BuildHud();
    Frame();
    pauseButton->Click();
    ASSERT_FLOAT_EQ(Time::timeScale(), 0);
    EnterScene("MainMenu");
    Frame();
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
    // The static reference must let go together with the scene, or later focus events would reach
    // a controller that is gone.
    EXPECT_FALSE(PauseController::Instance);
}

TEST_F(PauseTest, MissingPanelOrButtonsAreReported) {
    struct Case {
        bool panel, menuButton;
        const char* message;
    } cases[] = {{false, true, "Pause panel not exist"}, {true, false, "Pause buttons not exist"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // Starts each case from an empty scene manager, so that a panel or controller of the case
        // before is not found. The log is kept, but the two messages differ.
        SceneManager::Instance().Reset();
        BuildHud(c.panel, c.menuButton);
        Frame();
        EXPECT_EQ(Count(log->Infos(), c.message), 1);
        pauseButton->Click(); // not wired
        EXPECT_FALSE(pause->GetIsPaused());
        // With parts missing, losing focus must not stop time either, as there would be no button
        // to start it again.
        PauseController::OnApplicationFocus(false);
        EXPECT_FLOAT_EQ(Time::timeScale(), 1);
    }
}

TEST_F(PauseTest, ASecondPauseControllerRemovesItself) {
    BuildHud();
    auto* second = Make("Pause2")->AddComponent<PauseController>();
    const Ref<PauseController> ref(second);
    Frame();
    EXPECT_FALSE(ref);
    // The controller that came first keeps its place as the instance; the later one goes within a
    // frame.
    EXPECT_EQ(PauseController::Instance.get(), pause);
}

TEST_F(PauseTest, EscapeAndPPauseAndResume) {
    BuildLevel();
    BuildHud();
    StartPlay();
    for (KeyCode key : {KeyCode::Escape, KeyCode::P}) {
        SCOPED_TRACE(static_cast<int>(key));
        // The key is tapped inside the frame's callback so that this very frame sees it. The same
        // key then has to lift the pause it set.
        Frame([key] { Tap(key); });
        EXPECT_TRUE(pause->GetIsPaused());
        EXPECT_TRUE(panel->activeSelf());
        EXPECT_FLOAT_EQ(Time::timeScale(), 0);
        Frame([key] { Tap(key); });
        EXPECT_FALSE(pause->GetIsPaused());
        EXPECT_FLOAT_EQ(Time::timeScale(), 1);
    }
}

TEST_F(PauseTest, KeysAndClicksWhilePausedNeverReachThePlayer) {
    BuildLevel();
    BuildHud();
    StartPlay();
    Settle();
    // Weapon 1 is chosen so that the digit 2 pressed during the pause would show as a change.
    controller->SetCurrentWeaponId(1);
    const float groundY = PlayerPos().y;
    pauseButton->Click();
    Frame([] { Tap(KeyCode::Space); });
    Frame([] { Tap(KeyCode::Return); });
    Frame([] { Tap(KeyCode::KeypadEnter); });
    Frame([] { Tap(KeyCode::Alpha2); });
    Frame([] { Input::SetMouseButton(0, true, {900, 500}); });
    Frame([] { Input::SetMouseButton(0, false, {900, 500}); });
    resume->Click();
    // Gives a stored jump or shot time to come out after the resume, should one have been kept.
    Frames(20);
    EXPECT_FALSE(controller->isJumping) << "a jump pressed while paused must not happen on resume";
    EXPECT_NEAR(PlayerPos().y, groundY, 0.05f);
    EXPECT_EQ(SceneManager::Instance().FindAllWithTag("BulletPlayer").size(), 0u);
    EXPECT_EQ(controller->currentWeaponId, 1);
}

TEST_F(PauseTest, ThePausePanelTakesTheLevelTargetsPlaceUntilTheResume) {
    BuildLevel();
    BuildHud();
    Frame();
    GameObject* target = SceneManager::Instance().Find("TargetInfo");
    ASSERT_NE(target, nullptr);
    target->AddComponent<KeyboardNavigation>(); // as the HUD's target panel takes Enter for START
    // The window loses focus before START, and later the pause button is used before START.
    for (const auto& pauseNow : {std::function<void()>([] { PauseController::OnApplicationFocus(false); }),
                                 std::function<void()>([this] { pauseButton->Click(); })}) {
        pauseNow();
        EXPECT_TRUE(panel->activeSelf());
        EXPECT_FALSE(target->activeSelf()) << "the two panels must not lie over each other";
        resume->Click();
        EXPECT_TRUE(target->activeSelf());
        EXPECT_FALSE(panel->activeSelf());
    }
    StartPlay();
    // The same pause and resume after START: now the target panel must not come back, as it did in
    // the loop above.
    pauseButton->Click();
    resume->Click();
    EXPECT_FALSE(target->activeSelf()) << "a started level's target stays away";
}

TEST_F(PauseTest, TheMenuButtonResumesThenLeavesForTheMainMenu) {
    BuildLevel();
    // Made before the HUD, so a search through the whole scene for "MenuButton" could meet this
    // hidden one first. The controller has to take the one below its own panel.
    GameObject* gameOver = Make("GameOverPanel"); // another HUD panel with a menu button of its own
    AddButton("MenuButton", &gameOver->transform);
    gameOver->SetActive(false);
    BuildHud();
    Make("ButtonActions")->AddComponent<ButtonActionController>();
    StartPlay();
    Frame([] { Tap(KeyCode::Escape); });
    ASSERT_TRUE(pause->GetIsPaused());
    menu->Click();
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
    // The chosen scene can be read at once, while the active scene is checked only after another
    // frame has run.
    EXPECT_EQ(CurrentScene(), "MainMenu");
    Frame();
    EXPECT_EQ(SceneManager::Instance().activeSceneName(), "MainMenu");
}

} // namespace
