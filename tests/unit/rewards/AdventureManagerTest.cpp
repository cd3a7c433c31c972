// Trips driven through the real panel, manager and checkpoint templates, switched on for the test.
#include "foundation/DebugSystem.h"
#include "foundation/EventsEnum.h"
#include "foundation/EventsSystem.h"
#include "foundation/SceneObjectNamesEnum.h"
#include "persistence/ProgressSystem.h"
#include "platform/BoxCollider2D.h"
#include "platform/Rigidbody2D.h"
#include "platform/TextLabel.h"
#include "platform/Time.h"
#include "platform/Toast.h"
#include "platform/UIImage.h"
#include "support/RealSceneFixture.h"
#include "unit/rewards/TripsSceneSupport.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Builds the trips scene with the feature on and records each verdict of the manager in outcomes,
// true for a win and false for a loss. Tests press the real cards and buttons, or call the
// manager, then step frames and read the saved counters, the toast and the countdown.
class TripsTest : public RealSceneFixture {
  protected:
    void SetUp() override {
        RealSceneFixture::SetUp();
        trips.Build();
        ASSERT_NE(trips.manager, nullptr);
        finished = trips.manager->OnPlanFinished.Subscribe([this](bool won) { outcomes.push_back(won); });
        // The manager reads its trip list on the first frame, so the cards answer presses only
        // after this.
        Frame();
    }
    void TearDown() override {
        // The time scale is global; a test that stopped in the middle of a pause would otherwise
        // freeze the tests after it.
        Time::setTimeScale(1);
        RealSceneFixture::TearDown();
    }
    static int32_t TimeLeft() { return ProgressSystem::Instance().Time.Get(); }
    static int32_t TripsLeft() { return ProgressSystem::Instance().Checkpoint.Get(); }
    static std::string ToastText() { return Toast::Instance()->text(); }
    // Converts seconds to 60 Hz frames. Adding 0.5 rounds to the nearest frame, so a product that
    // lands just under a whole number does not lose one: 20.5 s is 1230 frames.
    static void Seconds(double seconds) { StepFrames(static_cast<int>(seconds * 60 + 0.5)); }
    // What the countdown over the level shows, or "" while it is hidden.
    static std::string Countdown() {
        // The second argument makes Find cover inactive objects too, which the countdown is while
        // no plan runs.
        GameObject* o = SceneManager::Instance().Find(AdventureManager::COUNTDOWN_NAME, true);
        return o && o->activeSelf() ? o->GetComponent<TextLabel>()->text : "";
    }

    // A member, so the feature is already switched on when SetUp builds the scene.
    TripsSwitch on{true};
    TripsScene trips;
    std::vector<bool> outcomes;
    ChangeEvent<bool>::SubscriptionId finished = 0;
};

// The list in the template: Plug Run 30 s, Socket Climb 45 s, Pin Row 60 s, Jack Tower 90 s.
TEST_F(TripsTest, ChoosingAndUnchoosingTripsSumsTheirTimeAndCountsThem) {
    // Trips and checkpoints count from 0 here but cells from 1, so trip 1, Socket Climb, is
    // TripCell2. The times add up as 30 + 45 = 75.
    TripsScene::PressTrip(0);
    EXPECT_EQ(ToastText(), "Added \"Plug Run\" to the challenge.");
    EXPECT_FLOAT_EQ(Toast::Instance()->secondsLeft(), 4);
    TripsScene::PressTrip(1);
    EXPECT_EQ(TimeLeft(), 75);
    EXPECT_EQ(TripsLeft(), 2);
    GameObject* cell = SceneManager::Instance().Find("TripCell2", true);
    EXPECT_EQ(cell->GetComponent<UIImage>()->color, trips.manager->selectedColor);
    EXPECT_TRUE(cell->transform.Find("TripFlag")->gameObject().activeSelf());

    // A second press on the same card takes the trip back out: 75 - 45 = 30 s, with one trip left.
    TripsScene::PressTrip(1);
    EXPECT_EQ(ToastText(), "Canceled \"Socket Climb\" from the challenge.");
    EXPECT_EQ(TimeLeft(), 30);
    EXPECT_EQ(TripsLeft(), 1);
    EXPECT_EQ(cell->GetComponent<UIImage>()->color, trips.manager->unSelectedColor);
    EXPECT_FALSE(cell->transform.Find("TripFlag")->gameObject().activeSelf());
    // Only the chosen trip's checkpoint shows, and only once the plan starts.
    EXPECT_FALSE(trips.checkpoints[0]->activeSelf());
    int started = 0;
    // The listener is kept in a variable because unsubscribing needs the same one that was
    // subscribed.
    const EventListener onStart = MakeListener([&] { ++started; });
    EventsSystem::Instance().Subscribe(EventsEnum::AFTER_ADVENTURE_START, onStart);
    TripsScene::Press("StartTripButton");
    // The listener refers to a local counter, so it has to be gone before the test returns.
    EventsSystem::Instance().Unsubscribe(EventsEnum::AFTER_ADVENTURE_START, onStart);
    EXPECT_EQ(started, 1);
    EXPECT_TRUE(trips.checkpoints[0]->activeSelf());
    EXPECT_FALSE(trips.checkpoints[1]->activeSelf());
    EXPECT_EQ(trips.manager->ToDictionary(), (JsonDictionary{{"0", "Plug Run"}}));
}

TEST_F(TripsTest, ReachingEveryChosenCheckpointInTimeWinsOnce) {
    TripsScene::PressTrip(0);
    TripsScene::PressTrip(2);
    TripsScene::Press("StartTripButton");
    // The keys are positions in the plan, not places in the list: Pin Row is trip 2 but is stored
    // under "1".
    EXPECT_EQ(trips.manager->ToDictionary(), (JsonDictionary{{"0", "Plug Run"}, {"1", "Pin Row"}}));
    // The plan has 30 + 60 = 90 s, and after 20.5 s the 69.5 left are cut to 69. Stopping on half
    // seconds keeps the checks clear of the moment a whole second turns over.
    Seconds(20.5);
    EXPECT_EQ(TimeLeft(), 69);
    // A checkpoint that is not in the plan counts for nothing.
    trips.manager->SetPassedAdventure(trips.checkpoints[1]);
    EXPECT_EQ(TripsLeft(), 2);

    trips.manager->SetPassedAdventure(trips.checkpoints[0]);
    EXPECT_EQ(ToastText(), "The \"Plug Run\" trip is now complete!");
    // The reached checkpoint flares up for a moment.
    ASSERT_EQ(trips.checkpoints[0]->transform.childCount(), 1);
    // The flare is a child of the checkpoint at three times its size, and it must be gone again
    // within 1.1 s.
    EXPECT_EQ(trips.checkpoints[0]->transform.GetChild(0)->localScale(), (Vec3{3, 3, 3}));
    Seconds(1.1);
    EXPECT_EQ(trips.checkpoints[0]->transform.childCount(), 0);
    EXPECT_EQ(TripsLeft(), 1);
    EXPECT_TRUE(outcomes.empty());
    EXPECT_TRUE(SceneManager::Instance()
                    .Find("TripCell1", true)
                    ->transform.Find("TripTick")
                    ->gameObject()
                    .activeSelf());
    // The same checkpoint twice completes nothing more.
    trips.manager->SetPassedAdventure(trips.checkpoints[0]);
    EXPECT_EQ(TripsLeft(), 1);

    // The last open trip decides the plan inside this call, so the verdict is checked before
    // another frame runs.
    trips.manager->SetPassedAdventure(trips.checkpoints[2]);
    EXPECT_EQ(outcomes, std::vector<bool>{true});
    EXPECT_EQ(TripsLeft(), 0);
    // The countdown's text is compared only after a frame, which gives it the chance to show the
    // new state.
    Frame();
    EXPECT_EQ(Countdown(), "ALL TRIPS COMPLETE!");
    // The time running out afterwards decides nothing again.
    Seconds(100);
    EXPECT_EQ(outcomes, std::vector<bool>{true});
}

TEST_F(TripsTest, TheTimeRunningOutLosesAndClearsThePlan) {
    TripsScene::PressTrip(0); // 30 s
    TripsScene::Press("StartTripButton");
    Seconds(10.5);
    EXPECT_EQ(TimeLeft(), 19); // whole seconds left, cut towards zero
    // 29.9 s have now passed. The 0.1 s left already reads as 0, yet the plan is not lost: the
    // exact remaining time decides, not the whole seconds shown.
    Seconds(19.4);
    EXPECT_TRUE(outcomes.empty());
    EXPECT_EQ(TimeLeft(), 0);
    EXPECT_EQ(Countdown(), "TRIPS 1   0:00");
    // At 30.1 s the time is really over, and the loss is reported once.
    Seconds(0.2);
    EXPECT_EQ(outcomes, std::vector<bool>{false});
    EXPECT_EQ(Countdown(), "TIME IS UP!");
    EXPECT_EQ(TimeLeft(), 0);
    EXPECT_EQ(TripsLeft(), 0);
    EXPECT_FALSE(trips.manager->isAventureStarted);
    // Losing also takes the flag off the card, so the next plan starts with nothing chosen.
    EXPECT_FALSE(SceneManager::Instance()
                     .Find("TripCell1", true)
                     ->transform.Find("TripFlag")
                     ->gameObject()
                     .activeSelf());
    // A minute later no second verdict has come, and the closing message has been hidden.
    Seconds(60);
    EXPECT_EQ(outcomes, std::vector<bool>{false});
    EXPECT_EQ(Countdown(), "");
}

TEST_F(TripsTest, ThePausedGameStopsTheCountdown) {
    TripsScene::PressTrip(1); // 45 s
    TripsScene::Press("StartTripButton");
    Seconds(5.5);
    EXPECT_EQ(TimeLeft(), 39);
    EXPECT_EQ(Countdown(), "TRIPS 1   0:39");
    Time::setTimeScale(0);
    // Frames keep running for far longer than the plan's 45 s, but with a time scale of 0 they
    // must use up none of it.
    Seconds(120);
    EXPECT_EQ(TimeLeft(), 39);
    EXPECT_TRUE(outcomes.empty());
    Time::setTimeScale(1);
    Seconds(10);
    // 5.5 s before the pause and 10 s after it leave 29.5 s, cut to 29.
    EXPECT_EQ(TimeLeft(), 29);
}

TEST_F(TripsTest, AStartWithNoTripChosenCountsNothing) {
    TripsScene::Press("StartTripButton");
    // Starting with an empty plan turns the following of plans off, so there is no countdown and
    // no loss at zero seconds.
    EXPECT_FALSE(trips.manager->isEnabledFollowTripPlan);
    Seconds(30);
    EXPECT_TRUE(outcomes.empty());
    EXPECT_EQ(TimeLeft(), 0);
    // Reset turns the feature back on for a new plan.
    TripsScene::Press("ReStartTripButton");
    EXPECT_EQ(ToastText(), "The trip plan was cancelled.");
    EXPECT_TRUE(trips.manager->isEnabledFollowTripPlan);
    TripsScene::PressTrip(0);
    TripsScene::Press("StartTripButton");
    // 31 s outlast the 30 s of Plug Run, so the loss shows that the new plan really ran.
    Seconds(31);
    EXPECT_EQ(outcomes, std::vector<bool>{false});
}

TEST_F(TripsTest, TheChoiceIsFixedWhileThePlanRunsUntilReset) {
    TripsScene::PressTrip(0);
    TripsScene::Press("StartTripButton");
    // The refused press changes nothing but the toast, which stays 3 s instead of the 4 s of an
    // added trip.
    TripsScene::PressTrip(3);
    EXPECT_EQ(ToastText(), "You've already formed an trips, follow the plan! For new plan - click Reset");
    EXPECT_FLOAT_EQ(Toast::Instance()->secondsLeft(), 3);
    EXPECT_EQ(TripsLeft(), 1);
    EXPECT_EQ(TimeLeft(), 30);
    EXPECT_FALSE(trips.checkpoints[3]->activeSelf());

    TripsScene::Press("ReStartTripButton");
    EXPECT_FALSE(trips.checkpoints[0]->activeSelf());
    EXPECT_EQ(TripsLeft(), 0);
    EXPECT_EQ(TimeLeft(), 0);
    // Longer than the cancelled plan's 30 s: a reset is no loss, and the old countdown must not
    // finish later.
    Seconds(40);
    EXPECT_TRUE(outcomes.empty());
}

TEST_F(TripsTest, OpeningThePanelShowsStartOrHideByThePlanAndTheCountdownShowsDuringIt) {
    GameObject* start = SceneManager::Instance().Find("StartTripButton", true);
    GameObject* hide = SceneManager::Instance().Find("HideAdventureButton", true);
    GameObject* countdown = SceneManager::Instance().Find(AdventureManager::COUNTDOWN_NAME, true);
    trips.manager->ShowAdventuresMenuContainer();
    EXPECT_TRUE(trips.panel->activeSelf());
    EXPECT_TRUE(start->activeSelf());
    EXPECT_FALSE(hide->activeSelf());
    EXPECT_FALSE(countdown->activeSelf());

    std::vector<std::pair<bool, bool>> menuCalls;
    // The hook is set after the panel was first opened, so the list starts with the call made when
    // the plan starts. Closing the panel passes false, opening it passes true.
    trips.manager->displayMarketingButtonsMenu = [&](bool show, bool immediate) {
        menuCalls.emplace_back(show, immediate);
    };
    TripsScene::PressTrip(3); // 90 s
    TripsScene::Press("StartTripButton");
    EXPECT_FALSE(trips.panel->activeSelf()) << "the panel closes at once when the plan starts";
    EXPECT_EQ(menuCalls, (std::vector<std::pair<bool, bool>>{{false, false}}));
    Seconds(25.5);
    EXPECT_TRUE(countdown->activeInHierarchy());
    // 90 - 25.5 = 64.5 s, cut to 64 and shown as minutes and two-digit seconds, 1:04.
    EXPECT_EQ(countdown->GetComponent<TextLabel>()->text, "TRIPS 1   1:04");

    trips.manager->ShowAdventuresMenuContainer();
    EXPECT_FALSE(start->activeSelf());
    EXPECT_TRUE(hide->activeSelf());
    // The countdown gives way on the next frame, not inside the call that opens the panel.
    Frame();
    EXPECT_FALSE(countdown->activeSelf()) << "the open panel has the top of the screen";
    EXPECT_EQ(menuCalls.back(), std::make_pair(true, false));
    TripsScene::Press("HideAdventureButton");
    // Unlike the start, which closes the panel at once, hiding plays a slide and needs time to
    // end.
    Seconds(1);
    EXPECT_FALSE(trips.panel->activeSelf()) << "the hide button slides the panel out";
}

TEST_F(TripsTest, TheElectronRunningThroughAChosenCheckpointCompletesItsTrip) {
    TripsScene::PressTrip(0);
    TripsScene::Press("StartTripButton");
    GameObject* electron = SceneManager::Instance().CreateObject("Electron");
    electron->tag = TagsEnum::PLAYER;
    electron->transform.SetPosition({0, 1, 0});
    // Without gravity the electron stays where the test puts it, so touching the checkpoint
    // depends only on the move below.
    electron->AddComponent<Rigidbody2D>()->SetGravityScale(0);
    electron->AddComponent<BoxCollider2D>()->SetSize({0.8f, 0.8f});
    // The same wait away from the checkpoint completes nothing, so the later completion comes from
    // the contact.
    Seconds(0.2);
    EXPECT_EQ(TripsLeft(), 1);
    electron->transform.SetPosition(trips.checkpoints[0]->transform.position());
    Seconds(0.2);
    EXPECT_EQ(TripsLeft(), 0);
    EXPECT_EQ(outcomes, std::vector<bool>{true});
}

// A trip list as a scene might give it, with a mistake or two.
class TripsListTest : public RealSceneFixture {
  protected:
    TripsSwitch on{true};
    TripsScene trips;
};

// This fixture leaves Build to the test, so the list can be spoiled before the manager reads it.
TEST_F(TripsListTest, ATripWithoutItsCheckpointOrNotAnObjectIsLoggedAndLeftOut) {
    std::vector<std::string> errors;
    const int listener = DebugSystem::Instance().AddLineListener(
        [&](int32_t level, const std::string& message, const std::string&) {
            if (level == DebugSystem::ERROR_TYPE) errors.push_back(message);
        });
    trips.Build();
    // Both changes must come between Build and the first frame, when the manager looks up the
    // checkpoints and checks the entries.
    trips.checkpoints[3]->name = "SomewhereElse";
    trips.manager->adventureConfig.push_back(7);
    Frame();
    DebugSystem::Instance().RemoveLineListener(listener);
    // Four trips and the stray 7 make five entries; losing Jack Tower and the 7 leaves three.
    EXPECT_EQ(trips.manager->adventureList.size(), 3u);
    EXPECT_FALSE(SceneManager::Instance().Find("TripCell4", true)->activeSelf()) << "no card for a lost trip";
    EXPECT_NE(std::find(errors.begin(), errors.end(),
                        "AdventureManager: the cell or checkpoint of trip \"Jack Tower\" not found"),
              errors.end());
    EXPECT_NE(std::find(errors.begin(), errors.end(), "AdventureManager: a trip must be an object: 7"),
              errors.end());
    // The other trips play on.
    TripsScene::PressTrip(2);
    EXPECT_EQ(ProgressSystem::Instance().Time.Get(), 60);
}

// As the game ships: no checkpoints in the level, and the panel's buttons do nothing.
class TripsSwitchedOffTest : public RealSceneFixture {
  protected:
    TripsSwitch off{false};
    TripsScene trips;
};

TEST_F(TripsSwitchedOffTest, TheLevelShowsNoCheckpointsAndThePanelIsInert) {
    trips.Build();
    Frame();
    for (GameObject* checkpoint : trips.checkpoints)
        EXPECT_FALSE(checkpoint->activeSelf());
    TripsScene::PressTrip(0);
    TripsScene::Press("StartTripButton");
    // Two seconds of frames give a wrongly started plan the time to show itself.
    StepFrames(120);
    EXPECT_EQ(ProgressSystem::Instance().Checkpoint.Get(), 0);
    EXPECT_FALSE(trips.manager->isAventureStarted);
}

} // namespace
