/*
 * Checks how a player object switches an animator to a named state for a time and then brings back
 * the state that was playing before. Each play pushes the previous state onto
 * storedAnimationNames, and a restore, called directly or by a timer, takes the latest one off
 * again. The timer runs on stepped frames and not on the wall clock, so the tests move time on
 * with StepFrames.
 */
#include "presentation/AnimationSystem.h"

#include "platform/Animator.h"
#include "platform/AnimatorController.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"

#include <chrono>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <thread>

namespace {

class AnimationSystemTest : public EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        std::string error;
        auto controller = AnimatorController::Parse(nlohmann::json::parse(R"({
            "defaultState": "Run",
            "states": [{"name": "Run", "frames": ["run"]}, {"name": "GetHit", "frames": ["hit"]},
                       {"name": "Victory", "frames": ["spin"]}, {"name": "IdleBattle", "frames": ["idle"]}]})"),
                                                    "test", error);
        ASSERT_TRUE(controller) << error;
        object = SceneManager::Instance().CreateObject("Hero");
        animator = object->AddComponent<Animator>();
        animator->SetController(controller);
        // The animator needs a frame to enter its default state. Without it the tests would have
        // no "Run" to go back to.
        StepFrames(1);
        ASSERT_EQ(animator->currentStateName(), "Run");
    }
    GameObject* object = nullptr;
    Animator* animator = nullptr;
    LogCapture log;
};

TEST_F(AnimationSystemTest, StateNamesKeepTheirPairing) {
    // The pairing is crossed: the idle constant names the "WalkFWD" state and the walk constant
    // names "IdleBattle". Code that uses these constants depends on exactly these strings, so they
    // must not be swapped to match the names.
    EXPECT_STREQ(AnimationSystem::IDLE_ANIMATION, "WalkFWD");
    EXPECT_STREQ(AnimationSystem::WALK_ANIMATION, "IdleBattle");
    EXPECT_STREQ(AnimationSystem::RUN_ANIMATION, "Run");
    EXPECT_STREQ(AnimationSystem::HIT_ANIMATION, "GetHit");
    EXPECT_STREQ(AnimationSystem::SPIN_ANIMATION, "Victory");
    AnimationSystem player(object, animator);
    EXPECT_EQ(player.defaultAnimationName, "IdleBattle");
}

TEST_F(AnimationSystemTest, AHitGoesBackToRunHalfASecondLaterInTheFrameLoop) {
    AnimationSystem player(object, animator);
    player.PlayAnimationByName("GetHit", 0.5f);
    EXPECT_EQ(animator->currentStateName(), "GetHit");
    // The state to return to is stored at the moment of the play, before any frame has passed.
    ASSERT_EQ(player.storedAnimationNames.size(), 1u);
    EXPECT_EQ(player.storedAnimationNames[0], (std::pair<std::string, float>{"Run", 0.0f}));
    // Wall-clock time alone restores nothing: the restore waits for the main loop's frames.
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    EXPECT_EQ(animator->currentStateName(), "GetHit");
    // Half a second is 30 frames at 60 a second: after 29 the hit still shows, and two more take
    // it past the limit.
    StepFrames(29);
    EXPECT_EQ(animator->currentStateName(), "GetHit");
    StepFrames(2);
    EXPECT_EQ(animator->currentStateName(), "Run");
    EXPECT_TRUE(player.storedAnimationNames.empty());
}

TEST_F(AnimationSystemTest, ANegativeTimeKeepsTheNewState) {
    AnimationSystem player(object, animator);
    player.PlayAnimationByName("GetHit", -1);
    // Two seconds pass without a restore, and the stored "Run" stays on the stack for a later
    // explicit one.
    StepFrames(120);
    EXPECT_EQ(animator->currentStateName(), "GetHit");
    EXPECT_EQ(player.storedAnimationNames.size(), 1u);
}

TEST_F(AnimationSystemTest, NestedPlaysUnwindInOrderAndAnEmptyStackGivesTheDefault) {
    AnimationSystem player(object, animator);
    player.PlayAnimationByName("GetHit", -1);
    player.PlayAnimationByName("Victory", -1);
    // The stack holds "Run" and then "GetHit", so the first restore gives "GetHit" and the second
    // "Run". The third finds it empty and falls back to defaultAnimationName, "IdleBattle".
    player.RestoreAnimation(player.storedAnimationNames);
    EXPECT_EQ(animator->currentStateName(), "GetHit");
    player.RestoreAnimation(player.storedAnimationNames);
    EXPECT_EQ(animator->currentStateName(), "Run");
    player.RestoreAnimation(player.storedAnimationNames);
    EXPECT_EQ(animator->currentStateName(), "IdleBattle");
}

TEST_F(AnimationSystemTest, AnEmptyNameIsReportedAndChangesNothing) {
    AnimationSystem player(object, animator);
    player.PlayAnimationByName("", 1);
    EXPECT_EQ(log.Infos(), (std::vector<std::string>{"Animation name is empty at Hero"}));
    EXPECT_EQ(animator->currentStateName(), "Run");
    EXPECT_TRUE(player.storedAnimationNames.empty());
}

TEST_F(AnimationSystemTest, APendingRestoreOutlivedByItsPlayerOrAnimatorDoesNothing) {
    {
        // The player goes out of scope while its restore, due after 0.1 seconds or 6 frames, is
        // still waiting. Stepping 12 frames shows that the late call does not touch the animator.
        AnimationSystem player(object, animator);
        player.PlayAnimationByName("GetHit", 0.1f);
    }
    StepFrames(12);
    EXPECT_EQ(animator->currentStateName(), "GetHit") << "the player that would restore is gone";

    AnimationSystem player(object, animator);
    // This time the player outlives the animator, so its reference has to read as empty instead of
    // pointing at a destroyed component.
    player.PlayAnimationByName("Victory", 0.1f);
    SceneManager::Instance().Destroy(*object);
    StepFrames(12); // the animator went with its object; the call went with it
    EXPECT_FALSE(player.animator);
}

} // namespace
