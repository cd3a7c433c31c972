/*
 * Plays the fight against SuperBossController and checks how it scales with the level, moves,
 * turns, fires, recovers from a fall and dies. A test enters the fight at a level with the player
 * at a given place, lays the ground, makes the boss and usually starts play before stepping
 * frames; tests of the set-up or of waiting leave the start out. The saved level, the log and the
 * game manager are shared with the boss, so looped cases enter the fight again each time to begin
 * from a known state.
 */
#include "gameplay/CameraController.h"
#include "gameplay/GameManager.h"
#include "platform/Camera2D.h"
#include "unit/gameplay/BossTestSupport.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

class SuperBossControllerTest : public BossFixture {};

struct LevelCase {
    int level;
    float moveSpeed;
    int bulletCount;
    float bulletSpeed;
};

TEST_F(SuperBossControllerTest, SetUpScalesSpeedLookAndGunWithTheLevel) {
    // The rows follow simple sums: move speed is 1 + level / 10, bullet speed is 2 + level / 10
    // and the bullet count is 3 + level / 5 in whole numbers. Level 9 thus gives 1.9, 2.9 and 4,
    // while level 10 steps up to 5 bullets. Levels 4, 5, 9 and 10 sit on either side of those
    // steps.
    const LevelCase cases[] = {
        {1, 1.1f, 3, 2.1f}, {4, 1.4f, 3, 2.4f},  {5, 1.5f, 4, 2.5f},  {7, 1.7f, 4, 2.7f},
        {9, 1.9f, 4, 2.9f}, {10, 2.0f, 5, 3.0f}, {13, 2.3f, 5, 3.3f},
    };
    for (const LevelCase& c : cases) {
        EnterBossFight(c.level, {30, 1.3f, 0});
        MakeGround({0, -0.5f}, {80, 1});
        SuperBossController* boss = MakeBoss(0);
        ASSERT_NE(boss, nullptr);
        // Play is not started here, so one plain frame has to be enough for the whole set-up.
        StepFrames(1);
        EXPECT_NEAR(boss->moveSpeed, c.moveSpeed, 1e-5f) << c.level;
        EXPECT_EQ(boss->bulletsHellEmitter->bulletCount, c.bulletCount) << c.level;
        EXPECT_NEAR(boss->bulletsHellEmitter->bulletSpeed, c.bulletSpeed, 1e-5f) << c.level;
        // Sprites count from 0 and levels from 1, so level 1 wears boss_0.
        EXPECT_EQ(SpriteOf(boss)->sprite, "boss_" + std::to_string(c.level - 1));
        EXPECT_EQ(boss->currentHealth, 100);
        // The probe starts 0.1 below the feet, measured from the centre of the body.
        EXPECT_NEAR(boss->rayOffset.y, -(BossHalfHeight() + 0.1f), 1e-5f);
        EXPECT_EQ(boss->rayOffset.x, 0);
        // The fallback of -1 keeps a value that was never set from passing as 0.
        EXPECT_EQ(SpriteOf(boss)->material.GetFloat("_Intensity", -1), 0);
        EXPECT_TRUE(boss->bossHealth);
    }
    EXPECT_TRUE(log->Errors().empty());
}

TEST_F(SuperBossControllerTest, LevelLookFollowsEverySaveAndReportsOnlyMissingLevels) {
    EnterBossFight(5, {30, 1.3f, 0});
    SuperBossController* boss = MakeBoss(0);
    // Four sprites serve levels 1 to 4, which leaves level 5 without one.
    boss->bossSpritesByLevelMap.resize(4);
    StepFrames(1);
    EXPECT_EQ(Count(log->Errors(), "SetBossSpriteByLevel sprite not exist for level:5"), 1);
    EXPECT_EQ(SpriteOf(boss)->sprite, "boss_0"); // the scene's own look stays
    // No frame is stepped after this save, so the new look has to come from the save event itself.
    P().Level.Set(3);
    EXPECT_EQ(SpriteOf(boss)->sprite, "boss_2");
    // Level 14 has no sprite either, yet the error count must stay at 1: it is the number saved
    // after level 13 is won, not a level with a boss.
    P().Level.Set(14);
    EXPECT_EQ(log->Errors().size(), 1u);
    // Counted right before the boss is destroyed, so the drop of one is the boss's own
    // subscription.
    const size_t subscribers = P().Level.OnSaved.SubscriberCount();
    SceneManager::Instance().Destroy(boss->gameObject());
    StepFrames(1);
    EXPECT_EQ(P().Level.OnSaved.SubscriberCount(), subscribers - 1);
    // A handler left behind would run here on a destroyed boss.
    P().Level.Set(2);
}

// One situation of the movement rules: the arena, where the player stands, and what the boss does.
struct MoveCase {
    const char* name;
    // Measured from the centre of a boss standing at x = 0, so a height of 0 is level with it.
    Vec2 playerOffset;
    float groundRightEdge; // ground from x = -40 to here
    float wallX;           // 0: no wall
    float startVelocityX;
    float expectVelocityX;
    bool expectJump;
};

TEST_F(SuperBossControllerTest, MovementRulesPickTheFirstThatApplies) {
    const float speed = 1.1f; // level 1
    // The offsets straddle the limits: 25 across is out of the zone and 10 is in it, 2.5 up is
    // still in it and 3.1 is above, and a height of 1 is low enough to provoke a jump. A jump goes
    // sideways at 7 in the direction the boss was already moving, or to the right from a
    // standstill.
    const MoveCase cases[] = {
        {"far right: walks at the player", {25, 0}, 40, 0, 0, speed, false},
        {"far left: walks at the player", {-25, 0}, 40, 0, 0, -speed, false},
        {"in the zone but out of jump height: backs away", {10, 2.5f}, 40, 0, 0, -speed, false},
        {"just above the zone: walks at the player", {10, 3.1f}, 40, 0, 0, speed, false},
        {"close and level: jumps", {10, 1}, 40, 0, 0, 7, true},
        {"close and level while moving left: jumps left", {10, 1}, 40, 0, -1, -7, true},
        {"gap ahead: jumps over it", {25, 0}, 1, 0, 0, 7, true},
        {"wall ahead out of the zone: stops", {25, 0}, 40, 2.8f, 0, 0, false},
    };
    for (const MoveCase& c : cases) {
        EnterBossFight(1, {c.playerOffset.x, BossHalfHeight() + c.playerOffset.y, 0});
        MakeGround({(c.groundRightEdge - 40) / 2, -0.5f}, {c.groundRightEdge + 40, 1});
        // The near face of the wall stands exactly at wallX and rises from the ground to a height
        // of 4.
        if (c.wallX != 0) MakeGround({c.wallX + 0.5f, 2}, {1, 4});
        SuperBossController* boss = MakeBoss(0);
        StartPlay();
        boss->bossRb->SetVelocity({c.startVelocityX, 0});
        // The first step aims the probes by distances not yet measured; the second one counts.
        StepFrames(1);
        // The first step may already have set off a jump or changed the speed, so both are put
        // back before the step that is judged.
        boss->isJumping = false;
        boss->bossRb->SetVelocity({c.startVelocityX, 0});
        StepFrames(1);
        EXPECT_NEAR(boss->bossRb->velocity().x, c.expectVelocityX, 1e-3f) << c.name;
        EXPECT_EQ(boss->isJumping, c.expectJump) << c.name;
        if (c.expectJump) {
            // Only a lower bound, since gravity may already have taken a little off the take-off
            // speed.
            EXPECT_GT(boss->bossRb->velocity().y, 6.5f) << c.name;
        }
    }
}

TEST_F(SuperBossControllerTest, JumpsAGapIdlesInTheAirAndLandsOnTheFarSide) {
    EnterBossFight(1, {80, BossHalfHeight(), 0}); // far enough to stay out of the fire zone
    MakeGround({-19, -0.5f}, {42, 1});            // ends at x = 2
    MakeGround({30, -0.5f}, {50, 1});             // from x = 5
    SuperBossController* boss = MakeBoss(0);
    StartPlay();
    int frames = 0;
    // The frame limit turns a boss that never jumps into a failed assertion instead of an endless
    // loop. The same counter runs on through the landing loop below.
    while (!boss->isJumping && frames++ < 240)
        StepFrames(1);
    ASSERT_TRUE(boss->isJumping);
    const float takeOffX = boss->transform().position().x;
    // The boss has to walk towards the edge first; a jump from its starting place would not do.
    EXPECT_GT(takeOffX, 0.3f);
    while (boss->isJumping && frames++ < 480) {
        StepFrames(1);
        // The step just taken may have landed the boss, so the flag is read again before the
        // height is checked.
        if (boss->isJumping) {
            EXPECT_GE(boss->transform().position().y, 0.5f);
        }
    }
    EXPECT_FALSE(boss->isJumping);
    EXPECT_GT(boss->transform().position().x, 5);
    // Half a second lets the landing settle before the standing height is compared.
    StepFrames(30);
    EXPECT_NEAR(boss->transform().position().y, BossHalfHeight(), 0.05f);
}

// The arena has a pit: a boss that misses its jump over it must come back, or the fight could never
// be won.
TEST_F(SuperBossControllerTest, ABossFallenOutOfTheArenaComesBackWhereItStartedAndFightsOn) {
    EnterBossFight(1, {35, BossHalfHeight(), 0}); // out of the fire zone: the boss walks, not jumps
    MakeGround({0, -0.5f}, {40, 1});
    SuperBossController* boss = MakeBoss(0);
    StartPlay();
    // One unit below the limit, dropping fast and marked as jumping: the return has to undo the
    // place, the speed and the flag. With the flag left set the boss would go on idling as if in
    // the air.
    boss->transform().SetPosition({30, GameManager::FALL_LIMIT_Y - 1, 0});
    boss->bossRb->SetVelocity({0, -20});
    boss->isJumping = true;
    StepFrames(2);
    // The tolerance leaves room for a little walking after the return.
    EXPECT_NEAR(boss->transform().position().x, 0, 0.5f);
    EXPECT_NEAR(boss->transform().position().y, BossHalfHeight(), 0.3f);
    EXPECT_FALSE(boss->isJumping);
    // Falling out costs the boss no health.
    EXPECT_EQ(boss->currentHealth, boss->maxHealth);
    StepFrames(60);
    EXPECT_NEAR(boss->transform().position().y, BossHalfHeight(), 0.05f);
    EXPECT_NE(boss->bossRb->velocity().x, 0); // back on its feet, chasing the player again
}

struct FacingCase {
    float playerX;
    bool startFacingRight;
    bool facingRight;
};

TEST_F(SuperBossControllerTest, TurnsToThePlayerOutsideTheDeadZoneAndMirrorsTheSprite) {
    // At 0.3 to either side the boss starts with its back to the player and must stay that way,
    // while at 25 it has to turn. The row at 5 already faces the player and must not flip.
    const FacingCase cases[] = {
        {-25, true, false}, {25, false, true}, {0.3f, false, false}, {-0.3f, true, true}, {5, true, true}};
    for (const FacingCase& c : cases) {
        EnterBossFight(1, {c.playerX, 8, 0}); // high above: out of the fire zone, no jumping
        MakeGround({0, -0.5f}, {80, 1});
        SuperBossController* boss = MakeBoss(0);
        boss->gameObject().GetComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
        StartPlay();
        boss->isFacingRight = c.startFacingRight;
        // The sprite is mirrored exactly when the boss faces left. Both are set together, or the
        // rows without a turn would compare a pair that never matched.
        SpriteOf(boss)->flipX = !c.startFacingRight;
        StepFrames(2);
        EXPECT_EQ(boss->isFacingRight, c.facingRight) << c.playerX;
        EXPECT_EQ(SpriteOf(boss)->flipX, !c.facingRight) << c.playerX;
    }
}

TEST_F(SuperBossControllerTest, StandsStillBeforeTheStartAndWithoutAPlayer) {
    for (const bool withPlayer : {true, false}) {
        EnterBossFight(1, {25, BossHalfHeight(), 0});
        // Taking the tag away hides the player from a search by tag, although the object stays in
        // the scene.
        if (!withPlayer) player->tag = "Untagged";
        MakeGround({0, -0.5f}, {80, 1});
        SuperBossController* boss = MakeBoss(0);
        StepFrames(30);
        // Only the round without a player starts the game. The other one waits through all 150
        // frames unstarted.
        if (!withPlayer) manager->GameLevelStart();
        StepFrames(120);
        EXPECT_EQ(boss->bossRb->velocity().x, 0) << withPlayer;
        EXPECT_FALSE(boss->isFire) << withPlayer;
        EXPECT_FALSE(boss->bulletsHellEmitter->isFire) << withPlayer;
        EXPECT_TRUE(FanBullets().empty()) << withPlayer;
        // The player stands 25 away, so a difference of 0 shows that the distance was never
        // measured.
        EXPECT_EQ(boss->horizontalDiffToPlayer, 0) << withPlayer;
    }
}

struct DeathCase {
    int level;
    const char* nextScene;
};

TEST_F(SuperBossControllerTest, TwentyHitsKillTheBossAndThreeSecondsLaterTheLevelAdvances) {
    // Winning level 13 leads to the win scene rather than to another level.
    const DeathCase cases[] = {{1, "Gameplay2"}, {5, "Gameplay6"}, {12, "Gameplay13"}, {13, "WinScene"}};
    for (const DeathCase& c : cases) {
        EnterBossFight(c.level, {25, BossHalfHeight(), 0});
        // Cleared for each case, so the error count at the end speaks for this level alone.
        log->lines.clear();
        MakeSilentAudio();
        Make("Main Camera", "Untagged", {0, 0, -10})->AddComponent<Camera2D>();
        // The shake that the fatal hit sets off can be observed only on a camera controller in the
        // scene.
        auto* camera = Make("Camera")->AddComponent<CameraController>();
        MakeGround({0, -0.5f}, {80, 1});
        SuperBossController* boss = MakeBoss(0);
        StartPlay();
        StepFrames(1);
        UIImage* health = boss->bossHealth.get();
        ASSERT_NE(health, nullptr);
        // Each hit takes 5 of 100. After the third one health and flash count are both 85, the
        // boss's bar shows 0.85 and the other bar has grown to 0.15.
        for (int hit = 1; hit <= 20; ++hit) {
            boss->Damage();
            EXPECT_EQ(boss->currentHealth, 100 - 5 * hit);
            EXPECT_EQ(manager->currentFlashesCount, 100 - 5 * hit);
            EXPECT_FLOAT_EQ(health->fillAmount, (100 - 5 * hit) / 100.0f);
            EXPECT_FLOAT_EQ(bar->fillAmount, 5 * hit / 100.0f);
            if (hit < 20) {
                EXPECT_EQ(SpriteOf(boss)->material.GetFloat("_Intensity"), 0);
            }
        }
        EXPECT_TRUE(camera->isShaking);
        EXPECT_EQ(SoundsPlayed("BossHit"), 20);
        EXPECT_EQ(SoundsPlayed("Win"), 1);
        // The glow begins with the fatal hit itself, before another frame has run.
        EXPECT_FLOAT_EQ(SpriteOf(boss)->material.GetFloat("_Intensity"), 0.02f);
        boss->Damage(); // after the fatal hit: ignored
        EXPECT_EQ(boss->currentHealth, 0);
        EXPECT_EQ(SoundsPlayed("BossHit"), 20);
        // One frame lets the boss act on its empty health before its speed and gun are checked.
        StepFrames(1);
        EXPECT_TRUE(boss->isDead);
        EXPECT_EQ(boss->bossRb->velocity().x, 0);
        EXPECT_FALSE(boss->bulletsHellEmitter->isFire);
        // With the frame above this makes 178 since the fatal hit, just under three seconds. The
        // four after it make 182.
        StepFrames(60 * 3 - 3);
        EXPECT_TRUE(boss->gameObject().activeSelf());
        EXPECT_EQ(P().Level.Get(), c.level);
        StepFrames(4);
        EXPECT_EQ(P().SuperBossLevel.Get(), c.level) << c.level;
        EXPECT_EQ(P().Level.Get(), c.level + 1) << c.level;
        EXPECT_EQ(CurrentScene(), c.nextScene) << c.level;
        // After level 13 the boss hears level 14 being saved, and that must not be reported as a
        // sprite it lacks.
        EXPECT_EQ(Count(log->Errors(), "SetBossSpriteByLevel sprite not exist for level:14"), 0);
    }
}

TEST_F(SuperBossControllerTest, HitsBeforeTheDeathIsNoticedAdvanceTheLevelOnce) {
    EnterBossFight(3, {25, BossHalfHeight(), 0});
    MakeGround({0, -0.5f}, {80, 1});
    SuperBossController* boss = MakeBoss(0);
    StartPlay();
    // All hits land without a frame between them, five more than the twenty that kill, so they
    // arrive before any update can see the death.
    for (int hit = 0; hit < 25; ++hit)
        boss->Damage();
    // The count stops at 0 instead of running on to -25.
    EXPECT_EQ(manager->currentFlashesCount, 0);
    // Four seconds are well past the wait, time enough for a second advance to show if the extra
    // hits had caused one.
    StepFrames(60 * 4);
    EXPECT_EQ(P().Level.Get(), 4);
    EXPECT_EQ(P().SuperBossLevel.Get(), 3);
}

TEST_F(SuperBossControllerTest, MissingShapeEmitterBarAndPopupAreReportedOrSkipped) {
    EnterBossFight(2, {25, BossHalfHeight(), 0});
    // Renamed before the boss is made, so a search by name finds no health bar.
    SceneManager::Instance().Find("SuperBossHealth")->name = "SomeOtherBar";
    MakeGround({0, -0.5f}, {80, 1});
    SuperBossController* boss = MakeBoss(0);
    GameObject& o = boss->gameObject();
    // The collider and the emitter go before play starts, so the start itself has to cope without
    // them.
    SceneManager::Instance().Destroy(*o.GetComponent<BoxCollider2D>());
    SceneManager::Instance().Destroy(*o.GetComponent<BulletsHellEmitterView>());
    StartPlay();
    EXPECT_EQ(Count(log->Errors(), "SuperBoss has no Collider2D"), 1);
    // With no shape to measure, the offset keeps this fixed value instead of one taken from the
    // height.
    EXPECT_EQ(boss->rayOffset, Vec2(-2.5f, 0));
    EXPECT_FALSE(boss->bossHealth);
    StepFrames(3);
    // The collider is reported once at the start, but the emitter once in each of the three
    // frames.
    EXPECT_EQ(Count(log->Errors(), "bulletsHellEmitter not found"), 3);
    for (int hit = 0; hit < 20; ++hit)
        boss->Damage();
    // Death has to advance the level even with no bar to empty and no gun to switch off.
    StepFrames(60 * 3 + 1);
    EXPECT_EQ(P().Level.Get(), 3);
}

TEST_F(SuperBossControllerTest, GunIsSwitchedOnAtTheFirstStepOfPlayWhereverThePlayerIs) {
    // The player hangs 40 above the boss, far out of the zone in which it would react.
    EnterBossFight(1, {0, 40, 0});
    MakeGround({0, -0.5f}, {80, 1});
    SuperBossController* boss = MakeBoss(0);
    StartPlay();
    // Starting play alone leaves the gun off; the first frame after it is what switches it on.
    EXPECT_FALSE(boss->bulletsHellEmitter->isFire);
    StepFrames(1);
    EXPECT_TRUE(boss->isFire);
    EXPECT_TRUE(boss->bulletsHellEmitter->isFire);
}

} // namespace
