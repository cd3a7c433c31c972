/*
 * Covers two camera shakes: a damped one that runs when TriggerShake is called, and one that runs
 * while the player is near a hazard. Both work by changing the camera's shakeOffset and give back
 * the value they found when they end. The tests step frame by frame and watch that offset to
 * measure how long a shake lasts and when it rests.
 */
#include "gameplay/CameraController.h"
#include "unit/gameplay/HazardTestSupport.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

class CameraShakesTest : public HazardFixture {
  protected:
    CameraMainShakeView* MakeMainShake() { return Make("CameraShake")->AddComponent<CameraMainShakeView>(); }
};

TEST_F(CameraShakesTest, TheDampedShakeLastsItsDurationAndASecondRequestMeanwhileOnlyLogs) {
    // A starting offset other than zero tells putting the old value back apart from simply
    // clearing it.
    camera->shakeOffset = {0.25f, -0.5f};
    auto* shake = MakeMainShake();
    StepFrames(1);
    shake->TriggerShake(0.5f, 0.3f);
    int shaking = 0;
    for (int f = 0; f < 60; ++f) {
        StepFrames(1);
        if (f == 10) {
            // Asked for in the middle of the first shake, so it must be refused: the magnitude
            // stays 0.3 and only a log line appears.
            shake->TriggerShake(2, 1);
            EXPECT_FLOAT_EQ(shake->shakeMagnitude, 0.3f);
        }
        if (!shake->isShaking) continue;
        ++shaking;
        EXPECT_LE((camera->shakeOffset - Vec2{0.25f, -0.5f}).Length(), 0.3f + 1e-5f);
    }
    // Half a second is 30 frames. Had the second request been accepted, its two seconds would have
    // kept the shake going to the end of the loop.
    EXPECT_NEAR(shaking, 30, 1);
    EXPECT_EQ(camera->shakeOffset, (Vec2{0.25f, -0.5f}));
    EXPECT_EQ(Count(log->Infos(), "Camera not found or is shaking"), 1);
}

// The expected frames are duration / dampingSpeed * 60: half a second at speed 2 gives 15, one
// second at 0.5 gives 120, and a duration of zero never moves the camera.
struct DampingCase {
    float duration;
    float dampingSpeed;
    int frames; // frames the camera moves
};

TEST_F(CameraShakesTest, DampingShortensTheShake) {
    const DampingCase cases[] = {{0.5f, 1, 30}, {0.5f, 2, 15}, {1, 0.5f, 120}, {0, 1, 0}};
    for (const DampingCase& c : cases) {
        // Only one damped shake survives in a scene, so each case starts over before making its
        // own.
        Fresh();
        auto* shake = MakeMainShake();
        shake->dampingSpeed = c.dampingSpeed;
        StepFrames(1);
        shake->TriggerShake(c.duration, 0.3f);
        int moving = 0;
        for (int f = 0; f < 200; ++f) {
            StepFrames(1);
            moving += camera->shakeOffset != Vec2{} ? 1 : 0;
        }
        EXPECT_NEAR(moving, c.frames, 1) << c.duration << "/" << c.dampingSpeed;
        EXPECT_FALSE(shake->isShaking);
    }
}

TEST_F(CameraShakesTest, OnlyOneDampedShakeLivesInAScene) {
    auto* first = MakeMainShake();
    GameObject* second = Make("CameraShake2");
    second->AddComponent<CameraMainShakeView>();
    const Ref<GameObject> secondRef(second);
    StepFrames(1);
    // The later one is removed within the first frame, and the one created first stays as the
    // instance.
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(CameraMainShakeView::Instance.get(), first);
}

TEST_F(CameraShakesTest, WithoutACameraTheDampedShakeOnlyLogs) {
    SceneManager::Instance().Destroy(camera->gameObject());
    StepFrames(1);
    auto* shake = MakeMainShake();
    StepFrames(1);
    shake->TriggerShake(0.5f, 0.3f);
    StepFrames(5);
    EXPECT_FALSE(shake->isShaking);
    // The same message serves both reasons for refusing, a missing camera and a shake already
    // running.
    EXPECT_EQ(Count(log->Infos(), "Camera not found or is shaking"), 1);
}

TEST_F(CameraShakesTest, TheProximityShakeShakesInBurstsWithARestBetween) {
    MakePlayer({1, 1, 0});
    MakeHazard(Kind::CameraShake);
    std::vector<bool> moved;
    for (int f = 0; f < 72; ++f) {
        StepFrames(1);
        EXPECT_LE(std::abs(camera->shakeOffset.x), 0.3f);
        EXPECT_LE(std::abs(camera->shakeOffset.y), 0.3f);
        moved.push_back(camera->shakeOffset != Vec2{});
    }
    // Half a second of shaking, then a tenth of a second at rest, then shaking again.
    EXPECT_TRUE(moved[5] && moved[25]);
    // Thirty frames of shaking and six of rest put the pause at about indexes 30 to 35, and the
    // next burst after it.
    EXPECT_FALSE(moved[33] || moved[35]);
    EXPECT_TRUE(moved[40] && moved[60]);
}

TEST_F(CameraShakesTest, APlayerLeavingMidShakePutsTheCameraBackExactlyWhereItWas) {
    camera->shakeOffset = {0.25f, -0.5f};
    MakePlayer({1, 1, 0});
    auto* shake = static_cast<CameraShakeView*>(MakeHazard(Kind::CameraShake));
    // Ten frames end well inside the first burst of thirty, so the player leaves while the camera
    // is displaced.
    StepFrames(10);
    EXPECT_TRUE(shake->isShaking);
    EXPECT_NE(camera->shakeOffset, (Vec2{0.25f, -0.5f}));
    player->transform.SetPosition({5, 0, 0});
    StepFrames(1);
    EXPECT_FALSE(shake->isShaking);
    EXPECT_EQ(camera->shakeOffset, (Vec2{0.25f, -0.5f}));
    // Sixty frames are longer than a burst and a rest together, so a shake that wrongly started
    // again would be seen.
    StepFrames(60);
    EXPECT_EQ(camera->shakeOffset, (Vec2{0.25f, -0.5f}));
}

TEST_F(CameraShakesTest, TheProximityShakeRidesOnTopOfTheFollowingCamera) {
    MakePlayer({1, 1, 0});
    camera->gameObject().AddComponent<CameraController>();
    MakeHazard(Kind::CameraShake);
    StepFrames(10);
    // The camera still follows the player; the shake lives in the drawing offset.
    EXPECT_EQ(camera->transform().position().xy(), (Vec2{1, 1}));
    EXPECT_NE(camera->shakeOffset, Vec2{});
}

} // namespace
