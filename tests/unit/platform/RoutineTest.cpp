/*
 * Checks when routines and delayed calls wake, what freezes them and what ends them. A small
 * component counts its own wake-ups in coroutines, and the tests step whole frames of a sixtieth
 * of a second and compare the counts. Waits in game time follow the time scale, those in real time
 * do not. The last test leaves routines aside and asks the clock how many physics steps a frame
 * owes.
 */
#include "support/EngineFixture.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

class Timer : public Component {
  public:
    int gameTicks = 0, realTicks = 0, nested = 0;
    // The loop has no exit, so this runs until the routine is stopped or its component goes away.
    static Routine CountGame(Timer* self, float every) {
        while (true) {
            co_await Seconds{every};
            ++self->gameTicks;
        }
    }
    static Routine CountReal(Timer* self, float every) {
        while (true) {
            co_await RealSeconds{every};
            ++self->realTicks;
        }
    }
    static Routine Inner(Timer* self) {
        co_await NextFrame{};
        ++self->nested;
    }
    // Adds 10 without a wait of its own, which shows whether the caller resumes in the very frame
    // its second inner routine ends.
    static Routine Outer(Timer* self) {
        co_await Inner(self);
        co_await Inner(self);
        self->nested += 10;
    }
};

using Routines = EngineFixture;

TEST_F(Routines, GameSecondsStopAtTimeScaleZeroWhileRealSecondsRunOn) {
    auto* t = SceneManager::Instance().CreateObject("T")->AddComponent<Timer>();
    t->StartRoutine(Timer::CountGame(t, 0.5f));
    t->StartRoutine(Timer::CountReal(t, 0.5f));
    // Half a second is 30 frames, so both counters tick on frames 30 and 60; frame 61 is one frame
    // into the third wait.
    StepFrames(61);
    EXPECT_EQ(t->gameTicks, 2);
    EXPECT_EQ(t->realTicks, 2);
    Time::setTimeScale(0);
    StepFrames(60);
    EXPECT_EQ(t->gameTicks, 2);
    EXPECT_EQ(t->realTicks, 4);
    Time::setTimeScale(1);
    // The game wait kept its one frame of progress through the pause and needs 29 more, so 31
    // frames are enough for one tick and too few for two.
    StepFrames(31);
    EXPECT_EQ(t->gameTicks, 3);
}

TEST_F(Routines, NestedRoutinesResumeTheirCaller) {
    auto* t = SceneManager::Instance().CreateObject("T")->AddComponent<Timer>();
    t->StartRoutine(Timer::Outer(t));
    EXPECT_EQ(t->nested, 0);
    StepFrames(1);
    EXPECT_EQ(t->nested, 1);
    StepFrames(1);
    // The second inner routine makes it 2, and the caller goes on in the same frame: 2 + 10 = 12.
    EXPECT_EQ(t->nested, 12);
}

TEST_F(Routines, StoppedByHandleAndEndedWithTheirComponent) {
    auto& sm = SceneManager::Instance();
    GameObject* o = sm.CreateObject("T");
    auto* t = o->AddComponent<Timer>();
    RoutineHandle h = t->StartRoutine(Timer::CountGame(t, 0.1f));
    t->StartRoutine(Timer::CountReal(t, 0.1f));
    StepFrames(7);
    EXPECT_EQ(t->gameTicks, 1);
    t->StopRoutine(h);
    EXPECT_FALSE(RoutineScheduler::Instance().IsRunning(h));
    StepFrames(20);
    EXPECT_EQ(t->gameTicks, 1);
    EXPECT_EQ(t->realTicks, 4); // every 6 frames of the 27
    sm.Destroy(*o);
    // Destruction is checked after a frame has passed, whereas deactivation in the next test ends
    // routines at once.
    StepFrames(1);
    EXPECT_EQ(RoutineScheduler::Instance().routineCount(), 0u);
}

TEST_F(Routines, DeactivatingTheObjectEndsItsRoutines) {
    GameObject* o = SceneManager::Instance().CreateObject("T");
    auto* t = o->AddComponent<Timer>();
    t->StartRoutine(Timer::CountGame(t, 0.1f));
    o->SetActive(false);
    EXPECT_EQ(RoutineScheduler::Instance().routineCount(), 0u);
}

TEST_F(Routines, DelayedCallsRunOnceRepeatAndCancelByName) {
    auto* t = SceneManager::Instance().CreateObject("T")->AddComponent<Timer>();
    int once = 0, repeated = 0, cancelled = 0;
    t->ScheduleCall("Once", 0.25f, [&] { ++once; });
    t->ScheduleRepeating("Tick", 0.1f, 0.1f, [&] { ++repeated; });
    t->ScheduleCall("Never", 0.2f, [&] { ++cancelled; });
    EXPECT_TRUE(t->IsCallPending("Never"));
    t->CancelCall("Never");
    EXPECT_FALSE(t->IsCallPending("Never"));
    // The single call is due on frame 15, the repeating one on frames 6, 12, 18, 24 and 30.
    StepFrames(31); // just over half a second
    EXPECT_EQ(once, 1);
    EXPECT_FALSE(t->IsCallPending("Once"));
    EXPECT_EQ(repeated, 5);
    EXPECT_EQ(cancelled, 0);
    // Delayed calls run on game time too, so 30 frames at scale zero add nothing.
    Time::setTimeScale(0);
    StepFrames(30);
    EXPECT_EQ(repeated, 5);
    Time::setTimeScale(1);
    t->CancelCall("Tick");
    StepFrames(30);
    EXPECT_EQ(repeated, 5);
}

// A wait of d seconds at 60 frames a second ends on frame d x 60, also when d has no exact float
// form (0.1f is a little more than 0.1): a laser that redraws every 0.1 s redraws every 6 frames.
TEST_F(Routines, WaitsAndDelayedCallsEndOnTheFrameTheirTimeIsReached) {
    for (const float seconds : {0.1f, 0.2f, 0.3f, 0.7f, 1.7f, 5.7f}) {
        SceneManager::Instance().Reset();
        auto* t = SceneManager::Instance().CreateObject("T")->AddComponent<Timer>();
        t->StartRoutine(Timer::CountGame(t, seconds));
        int called = 0;
        t->ScheduleCall("Once", seconds, [&] { ++called; });
        const int expected = static_cast<int>(std::lround(seconds * 60));
        // Stopping one frame short and then stepping once pins the wake-up to an exact frame: for
        // 0.1 s, nothing after 5 frames and one tick after 6.
        StepFrames(expected - 1);
        EXPECT_EQ(t->gameTicks, 0) << seconds << " s woke early";
        EXPECT_EQ(called, 0) << seconds << " s called early";
        StepFrames(1);
        EXPECT_EQ(t->gameTicks, 1) << seconds << " s woke late";
        EXPECT_EQ(called, 1) << seconds << " s called late";
    }
}

TEST_F(Routines, PhysicsStepsCatchUpAtMostFourTimesAFrame) {
    int steps = Time::BeginFrame(1.0); // a one-second stall
    EXPECT_EQ(steps, 4);
    EXPECT_EQ(Time::BeginFrame(1.0 / 60.0), 2); // one left over plus this frame's own; no spiral
    // Half a step is owed here and carried over; the next half completes it.
    EXPECT_EQ(Time::BeginFrame(1.0 / 120.0), 0);
    EXPECT_EQ(Time::BeginFrame(1.0 / 120.0), 1);
}

} // namespace
