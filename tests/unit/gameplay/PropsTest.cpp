/*
 * Checks the level's props and effects one at a time: camera follow and shake, the chest, moving
 * and spinning objects, the attractor, the player shake and the electron's freeze. Most tests
 * enter a scene, build just the objects needed, run a frame for the start step, and then change
 * one thing and step on. Contacts and overlaps are handed directly to the component under test.
 * Time limits are bracketed by frame counts at 60 frames a second, with one check shortly before
 * the limit and one shortly after.
 */
#include "gameplay/CameraController.h"
#include "gameplay/ChestController.h"
#include "gameplay/FrizzeView.h"
#include "gameplay/ImpulseOnProximityView.h"
#include "gameplay/MovementView.h"
#include "gameplay/RotateSceneObjectView.h"
#include "gameplay/ShakeView.h"
#include "platform/Animator.h"
#include "platform/Camera2D.h"
#include "platform/Rigidbody2D.h"
#include "unit/gameplay/GameplayTestSupport.h"

#include <gtest/gtest.h>

namespace {

class PropsTest : public GameplayFixture {
  protected:
    Camera2D* MakeCamera(Vec3 at = {0, 0, -10}) {
        return Make("Main Camera", "Untagged", at)->AddComponent<Camera2D>();
    }
};

TEST_F(PropsTest, CameraFollowsAndLayersSlideByTheirFactors) {
    EnterScene("Gameplay");
    GameObject* p = Make("Player", "Player", {0, 0, 0});
    Camera2D* cam = MakeCamera();
    GameObject* l1 = Make("Parallax1");
    GameObject* l2 = Make("Parallax2");
    GameObject* l3 = Make("Parallax3", "Untagged", {5, 5, 0});
    Make("Camera")->AddComponent<CameraController>();
    // The first step starts the camera with the player at the origin, so the later moves are
    // measured from there.
    StepFrames(1);
    p->transform.SetPosition({1, 0, 0});
    StepFrames(1);
    EXPECT_FLOAT_EQ(cam->transform().position().x, 1);
    EXPECT_FLOAT_EQ(cam->transform().position().z, -10);
    EXPECT_NEAR(l1->transform.position().x, 0.1f, 1e-6f);
    EXPECT_NEAR(l2->transform.position().x, 0.2f, 1e-6f);
    // The layers follow the camera by 0.1, 0.2 and 0.3 of its move and keep their own offset: 5 +
    // 0.3 * 1 = 5.3 here, and 5 + 0.3 * 2 = 5.6 for y below.
    EXPECT_NEAR(l3->transform.position().x, 5.3f, 1e-6f);
    p->transform.SetPosition({1, 2, 0});
    StepFrames(1);
    EXPECT_FLOAT_EQ(cam->transform().position().y, 2);
    EXPECT_NEAR(l3->transform.position().y, 5.6f, 1e-6f);
}

TEST_F(PropsTest, CameraLeavesOutMissingLayersAndReportsMissingPlayer) {
    EnterScene("Gameplay");
    MakeCamera();
    auto* controller = Make("Camera")->AddComponent<CameraController>();
    StepFrames(1);
    // The camera exists but the player does not, and that alone is enough for the error, logged
    // once.
    EXPECT_EQ(Count(log->Errors(), "Player or mainCamera not found"), 1);
    EXPECT_FALSE(controller->parallaxLayers[0]);
}

TEST_F(PropsTest, ShakeRunsOnceAndReturnsTheCamera) {
    EnterScene("GameplaySuperBoss");
    Make("Player", "Player", {3, 1, 0});
    Camera2D* cam = MakeCamera();
    auto* controller = Make("Camera")->AddComponent<CameraController>();
    StepFrames(1);
    controller->TriggerShake(0.5f, 0.3f);
    // Asked for while the first shake is running, so it is turned down with a log line.
    controller->TriggerShake(0.5f, 0.3f);
    EXPECT_EQ(Count(log->Infos(), "Camera already shaking"), 1);
    StepFrames(5);
    const Vec3 during = cam->transform().position();
    EXPECT_LE(std::abs(during.x - 3), 0.3f + 1e-5f);
    EXPECT_TRUE(controller->isShaking);
    // Brings the total to 45 frames, or 0.75 s. One shake of 0.5 s is over by then, while a second
    // one queued behind it would run until 1.0 s.
    StepFrames(40);
    EXPECT_FALSE(controller->isShaking);
    EXPECT_FLOAT_EQ(cam->transform().position().x, 3);
    EXPECT_FLOAT_EQ(cam->transform().position().y, 1);
}

// One chest situation: the number of flashes left, whether a touch opens the chest, and the alert
// expected. A count below zero is treated like zero.
struct ChestCase {
    int remaining;
    bool opens;
    const char* alertText; // nullptr: hidden
};

TEST_F(PropsTest, ChestRules) {
    const ChestCase cases[] = {
        {3, false, "Remain 3 flashes. Collect all."},
        {1, false, "Remain 1 flashes. Collect all."},
        {0, true, nullptr},
        {-2, true, nullptr},
    };
    for (const auto& c : cases) {
        // An opened chest leaves SuperBossLevel at -1 and the boss scene loaded, so each case sets
        // its level and scene afresh.
        P().Level.Set(1);
        P().SuperBossLevel.Set(0);
        EnterScene("Gameplay");
        GameManager* manager = MakeLevel(0);
        GameObject* alert = Make("ChestAlert");
        auto* text =
            SceneManager::Instance().CreateObject("Text", &alert->transform)->AddComponent<TextLabel>();
        GameObject* chestObject = Make("Chest", "Chest");
        auto* chestAnimator = chestObject->AddComponent<Animator>();
        auto* chest = chestObject->AddComponent<ChestController>();
        StepFrames(1);
        EXPECT_FALSE(alert->activeSelf());
        // Set by hand after the start step, so no real flashes are needed.
        manager->currentFlashesCount = c.remaining;
        chest->OnOverlapBegin(*player);
        EXPECT_EQ(chest->isOpened, c.opens) << c.remaining;
        EXPECT_EQ(alert->activeSelf(), c.alertText != nullptr);
        if (c.alertText) {
            EXPECT_EQ(text->text, c.alertText);
        }
        if (!c.opens) continue;
        EXPECT_TRUE(chestAnimator->IsTriggerSet("ToOpening"));
        const size_t before = SceneRequests();
        chest->OnOverlapBegin(*player); // a second touch during the wait does nothing
        // 118 frames are 1.97 s, just short of the two-second wait; the 4 more that follow make
        // 2.03 s and the scene change has been requested.
        StepFrames(118);
        EXPECT_EQ(SceneRequests(), before);
        StepFrames(4);
        EXPECT_EQ(P().SuperBossLevel.Get(), -1);
        EXPECT_EQ(CurrentScene(), "GameplaySuperBoss");
        // One request in spite of two touches.
        EXPECT_EQ(SceneRequests(), before + 1);
    }
}

TEST_F(PropsTest, ChestIgnoresOthersAndNeedsItsTag) {
    EnterScene("Gameplay");
    MakeLevel(0);
    // Neither named nor tagged "Chest". The touch is still accepted, but after the wait the chest
    // cannot be found, so an error is logged and the scene stays.
    GameObject* chestObject = Make("Box");
    auto* chest = chestObject->AddComponent<ChestController>();
    StepFrames(1);
    GameObject* enemy = Make("Enemy", "Enemy");
    chest->OnOverlapBegin(*enemy);
    EXPECT_FALSE(chest->isOpened);
    chest->OnOverlapBegin(*player);
    StepFrames(125);
    EXPECT_EQ(Count(log->Errors(), "GoToNextLevel Chest not found"), 1);
    EXPECT_EQ(CurrentScene(), "Gameplay");
}

TEST_F(PropsTest, MoverSwingsAtLevelSpeed) {
    P().Level.Set(1);
    EnterScene("Gameplay");
    GameObject* enemy = Make("Enemy", "Enemy", {10, 0, 0});
    auto* mover = enemy->AddComponent<MovementView>();
    mover->relativePosition = {4, 0, 0};
    mover->linearSpeed1 = 2;
    // Equal scale limits switch the pulse off, leaving just the swing.
    mover->maxScale = mover->minScale = 1;
    StepFrames(1); // start and first step
    EXPECT_FLOAT_EQ(mover->deltaSpeed, 0.96f);
    StepFrames(59);
    // One second after the start it has moved 1.92 units, twice deltaSpeed.
    EXPECT_NEAR(enemy->transform.position().x, 10 + 1.92f, 1e-3f);
    StepFrames(5); // reaches 12 just after 1.04 s
    // The swing reaches half of relativePosition to each side, from 8 to 12. The turn at 12 comes
    // after 2 / 1.92 = 1.042 s; at frame 65, or 1.083 s, it has come back by 0.08 to about 11.92.
    EXPECT_NEAR(enemy->transform.position().x, 12 - 1.92f * (65 / 60.0f - 2 / 1.92f), 2e-2f);
    // Four more seconds cover about 7.7 units, enough to reach the end at 8 and turn back, so both
    // limits are put to the test.
    StepFrames(60 * 4);
    const float x = enemy->transform.position().x;
    EXPECT_GE(x, 8 - 1e-4f);
    EXPECT_LE(x, 12 + 1e-4f);
}

TEST_F(PropsTest, MoverSpeedInLevelThirteen) {
    P().Level.Set(13);
    EnterScene("Gameplay13");
    auto* mover = Make("Enemy")->AddComponent<MovementView>();
    StepFrames(1);
    EXPECT_NEAR(mover->deltaSpeed, 1.68f, 1e-6f);
}

TEST_F(PropsTest, MoverSpinsAndPulses) {
    EnterScene("Gameplay");
    GameObject* o = Make("Spinner");
    auto* mover = o->AddComponent<MovementView>();
    // Without linear movement, just the spin and the pulse are left.
    mover->linearSpeed1 = 0;
    mover->rotationSpeed = 90;
    StepFrames(60);
    // One frame turns it 1.5 degrees, so this tolerance does not allow even a single frame too
    // many or too few.
    EXPECT_NEAR(o->transform.localEulerAngles().z, 90, 0.5f);
    const float s = o->transform.localScale().x;
    EXPECT_GE(s, 0.95f - 1e-5f);
    EXPECT_LE(s, 1.0f + 1e-5f);
}

TEST_F(PropsTest, AttractorPullsThePlayer) {
    EnterScene("Gameplay");
    GameObject* p = Make("Player", "Player", {3, 0, 0});
    auto* body = p->AddComponent<Rigidbody2D>();
    body->SetGravityScale(0);
    // With mass 1 and no gravity, the velocity change equals the impulse: 10 per step towards the
    // magnet, hence -10 and then -20.
    body->SetMass(1);
    Make("Magnet")->AddComponent<ImpulseOnProximityView>();
    SceneManager::Instance().Step(1.0 / 60);
    EXPECT_NEAR(body->velocity().x, -10, 1e-3f);
    EXPECT_NEAR(body->velocity().y, 0, 1e-3f);
    SceneManager::Instance().Step(1.0 / 60);
    EXPECT_NEAR(body->velocity().x, -20, 1e-3f);
    p->transform.SetPosition({6, 0, 0});
    // The speed from the earlier pulls is cleared, so any velocity left after the step would have
    // to come from a new pull.
    body->SetVelocity({0, 0});
    SceneManager::Instance().Step(1.0 / 60);
    EXPECT_NEAR(body->velocity().x, 0, 1e-3f) << "out of range";
}

TEST_F(PropsTest, RandomSpinnerChangesAtOnceThenAfterRandomDelays) {
    EnterScene("Gameplay");
    auto* spinner = Make("Spinner")->AddComponent<RotateSceneObjectView>();
    spinner->isRandom = true;
    std::vector<double> changes;
    float last = spinner->rotationSpeed;
    for (int frame = 0; frame < 60 * 10; ++frame) {
        StepFrames(1);
        if (spinner->rotationSpeed != last) {
            changes.push_back(Time::time());
            last = spinner->rotationSpeed;
        }
        EXPECT_GE(spinner->rotationSpeed, -50.0f);
        EXPECT_LE(spinner->rotationSpeed, 50.0f);
    }
    // The first change comes at once and the next ones at most 2 s apart, so ten seconds hold at
    // least five.
    ASSERT_GE(changes.size(), 5u);
    EXPECT_LE(changes[0], 2.0 / 60);
    for (size_t i = 1; i < changes.size(); ++i) {
        // Delays lie between 0.5 and 2 s. Changes are seen only at frame boundaries, so 1.5 frames
        // of slack are allowed on both sides.
        EXPECT_GE(changes[i] - changes[i - 1], 0.5 - 1.5 / 60);
        EXPECT_LE(changes[i] - changes[i - 1], 2.0 + 1.5 / 60);
    }
}

TEST_F(PropsTest, SpinnerTurnsAboutItsAxis) {
    EnterScene("Gameplay");
    GameObject* o = Make("Spinner");
    auto* spinner = o->AddComponent<RotateSceneObjectView>();
    spinner->rotateVector = {0, 0, 1};
    spinner->rotationSpeed = 60;
    StepFrames(60);
    // 60 degrees a second for one second; a frame turns it 1 degree, so being one frame off still
    // passes.
    EXPECT_NEAR(o->transform.localEulerAngles().z, 60, 1.5f);
}

TEST_F(PropsTest, PlayerShakeStartsOneRoutinePerFrameInRange) {
    EnterScene("Gameplay");
    GameObject* p = Make("Player", "Player", {2, 0, 0});
    auto* shake = Make("Shaker")->AddComponent<ShakeView>();
    for (int i = 0; i < 60; ++i) {
        p->transform.SetPosition({2, 0, 0}); // the player holds its place against the shake
        StepFrames(1);
    }
    EXPECT_EQ(shake->runningShakes(), 60);
    p->transform.SetPosition({50, 0, 0});
    // A range of zero stops new routines from starting, while those already running go on to their
    // end.
    shake->detectionRange = 0; // the player has left
    // Each routine lasts 3 s, or 180 frames. After 175 the newest ones are still running; the 10
    // frames that follow take the count to 185 and to zero.
    StepFrames(60 * 3 - 5);
    EXPECT_GT(shake->runningShakes(), 0);
    StepFrames(10);
    EXPECT_EQ(shake->runningShakes(), 0);
}

TEST_F(PropsTest, ElectronFreezesOrBurnsForThreeSeconds) {
    // Level 13 sets the frozen trigger and level 1 the burn trigger, but both hold the player
    // through the same isFrozen flag.
    for (int level : {13, 1}) {
        P().Level.Set(level);
        EnterScene(level == 13 ? "Gameplay13" : "Gameplay");
        GameObject* p = Make("Player", "Player");
        auto* anim = p->AddComponent<Animator>();
        auto* freeze = p->AddComponent<FrizzeView>();
        GameObject* electron = Make("Electron", "Electron");
        GameObject* enemy = Make("Enemy", "Enemy");
        StepFrames(1);
        Collision2D hitByEnemy;
        hitByEnemy.other = enemy;
        // An enemy contact must not freeze the player; the electron's contact does so at once.
        freeze->OnContactBegin(hitByEnemy);
        EXPECT_FALSE(freeze->isFrozen);
        Collision2D hit;
        hit.other = electron;
        freeze->OnContactBegin(hit);
        EXPECT_TRUE(freeze->isFrozen);
        EXPECT_TRUE(anim->IsTriggerSet(level == 13 ? "ToFrozen" : "ToBurn"));
        // 170 frames are 2.83 s, still frozen; 15 more make 3.08 s, past the three seconds.
        StepFrames(170);
        EXPECT_TRUE(freeze->isFrozen);
        StepFrames(15);
        EXPECT_FALSE(freeze->isFrozen);
        EXPECT_TRUE(anim->IsTriggerSet("ToIdle"));
    }
}

} // namespace
