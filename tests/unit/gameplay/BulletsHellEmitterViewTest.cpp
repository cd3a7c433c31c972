/*
 * Checks the boss gun and its fan bullets: how many leave, in which directions, at which frame,
 * and what ends them. Gun tests build one through MakeGun, step an exact number of frames, then
 * read the living bullets from the scene and turn their directions into angles. Tests of a single
 * bullet skip the gun and create the bullet from its template. Frame counts matter throughout,
 * because periods and lifetimes are sums of 1/60 s steps.
 */
#include "platform/CircleCollider2D.h"
#include "unit/gameplay/BossTestSupport.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace {

class BulletsHellEmitterViewTest : public BossFixture {
  protected:
    // Sixty frames of 1/60 s add up to a hair under one second in single floats: the first fan
    // of a one-per-second gun leaves on the 61st frame.
    static constexpr int FIRST_FAN = 61;
    // The boss gun alone on a fixed object, with the fight started.
    BulletsHellEmitterView* MakeGun(int level, Vec3 playerAt, float fireRate = 1) {
        // The scene is entered anew on each call, so a table test can call this in a loop and
        // count only the bullets of its own case.
        EnterBossFight(level, playerAt);
        // The gun stands at the origin, so the player's position is also the direction of aim.
        GameObject* o = Make("Gun", "Untagged", {0, 0, 0});
        auto* gun = o->AddComponent<BulletsHellEmitterView>();
        gun->bulletTemplate = "BulletBossFan";
        gun->fireRate = fireRate;
        // The starting frame runs before the fight begins and with the gun off, so it adds nothing
        // to the fire timer and the tests can count frames from here.
        StartPlay();
        gun->isFire = true;
        return gun;
    }
    // Degrees from the line to the player, sorted.
    static std::vector<float> AnglesFrom(Vec2 line) {
        const float base = std::atan2(line.y, line.x);
        std::vector<float> out;
        for (auto* b : FanBullets()) {
            float a = (std::atan2(b->direction.y, b->direction.x) - base) / kDegToRad;
            // Folds the difference into -180 to 180. For a line to the left, at 180 degrees, a
            // bullet at -155 gives -335, which becomes 25.
            a = std::remainder(a, 360.0f);
            out.push_back(a);
        }
        // Sorting makes the result independent of the order in which the bullets are found: the
        // edges of the fan are first and last, and its aim is in the middle.
        std::sort(out.begin(), out.end());
        return out;
    }
};

// Expected fan for one level. The whole fan spans 50 degrees, so the spread is 50 / (count - 1):
// 25 for three bullets, 12.5 for five. The speed is 2 plus a tenth of the level, so level 13 gives
// 3.3.
struct FanCase {
    int level;
    int count;
    float spread; // degrees between neighbours
    float speed;
};

TEST_F(BulletsHellEmitterViewTest, FansGrowAndSpeedUpWithTheLevelAndAimAtThePlayer) {
    // Levels 4 and 5, and 9 and 10, stand on either side of the steps where a bullet is added.
    const FanCase cases[] = {{1, 3, 25, 2.1f},        {4, 3, 25, 2.4f},     {5, 4, 50.0f / 3, 2.5f},
                             {9, 4, 50.0f / 3, 2.9f}, {10, 5, 12.5f, 3.0f}, {13, 5, 12.5f, 3.3f}};
    for (const FanCase& c : cases) {
        MakeGun(c.level, {8, 0, 0});
        StepFrames(FIRST_FAN);
        const auto angles = AnglesFrom({1, 0});
        // Must be an ASSERT: front and back below may not be called on an empty list.
        ASSERT_EQ(static_cast<int>(angles.size()), c.count) << c.level;
        EXPECT_NEAR(angles.front(), -25, 1e-3f) << c.level;
        EXPECT_NEAR(angles.back(), 25, 1e-3f) << c.level;
        for (size_t i = 1; i < angles.size(); ++i)
            EXPECT_NEAR(angles[i] - angles[i - 1], c.spread, 1e-3f) << c.level;
        for (auto* b : FanBullets()) {
            EXPECT_FLOAT_EQ(b->speed, c.speed) << c.level;
            EXPECT_FLOAT_EQ(b->waveAmplitude, 1);
            EXPECT_FLOAT_EQ(b->waveFrequency, 2);
        }
    }
}

TEST_F(BulletsHellEmitterViewTest, TheFanMiddlePointsAtThePlayerWhereverItStands) {
    // The offset straight to the left lies where atan2 jumps between 180 and -180 degrees, the
    // place where an aiming error would show first.
    const Vec2 offsets[] = {{0, 6}, {-7, 0}, {5, -5}, {-3, 4}, {0.5f, -9}};
    for (const Vec2 offset : offsets) {
        MakeGun(1, {offset.x, offset.y, 0});
        StepFrames(FIRST_FAN);
        const auto angles = AnglesFrom(offset);
        ASSERT_EQ(angles.size(), 3u);
        EXPECT_NEAR(angles[1], 0, 1e-3f) << offset.x << "," << offset.y;
    }
}

struct RateCase {
    float fireRate;
    int frames;
    int fans;
};

TEST_F(BulletsHellEmitterViewTest, FiresOneFanPerPeriodOfPlay) {
    // The timer starts over after a fan, so a period of one second takes 61 frames each time and
    // the second fan leaves on frame 122. Half a second is reached in exactly 30 frames, which
    // gives four fans in 120. At 0.5 fans a second the period is two seconds, met on frame 121.
    const RateCase cases[] = {{1, 60, 0},  {1, 61, 1},     {1, 122, 2},   {2, 30, 1},
                              {2, 120, 4}, {0.5f, 120, 0}, {0.5f, 121, 1}};
    for (const RateCase& c : cases) {
        MakeGun(1, {8, 0, 0}, c.fireRate);
        // Sounds are counted over the whole log, so lines of the previous case have to go first.
        log->lines.clear();
        MakeSilentAudio();
        StepFrames(c.frames);
        EXPECT_EQ(static_cast<int>(FanBullets().size()), 3 * c.fans) << c.fireRate << "/" << c.frames;
        // One sound for a fan, not one for each of its three bullets.
        EXPECT_EQ(SoundsPlayed("BossShoot"), c.fans) << c.fireRate << "/" << c.frames;
    }
}

TEST_F(BulletsHellEmitterViewTest, HoldsFireUntilSwitchedOnAndWhilePlayIsNotRunning) {
    BulletsHellEmitterView* gun = MakeGun(1, {8, 0, 0});
    gun->isFire = false;
    StepFrames(120);
    EXPECT_TRUE(FanBullets().empty());
    gun->isFire = true;
    manager->isGameStarted = false;
    StepFrames(120);
    EXPECT_TRUE(FanBullets().empty());
    // Time spent waiting is not saved up, so the gun does not fire the moment play resumes.
    EXPECT_EQ(gun->fireTimer, 0);
}

TEST_F(BulletsHellEmitterViewTest, WithoutAPlayerTheFanKeepsItsLastAim) {
    EnterBossFight(1, {8, 0, 0});
    // Taking the tag away makes the player count as absent, although the object stays in the
    // scene.
    player->tag = "Untagged";
    auto* gun = Make("Gun")->AddComponent<BulletsHellEmitterView>();
    gun->bulletTemplate = "BulletBossFan";
    StartPlay();
    gun->isFire = true;
    StepFrames(FIRST_FAN);
    const auto angles = AnglesFrom({-1, 0}); // the unrotated fan opens to the left
    ASSERT_EQ(angles.size(), 3u);
    EXPECT_NEAR(angles[0], -25, 1e-3f);
    EXPECT_NEAR(angles[1], 0, 1e-3f);
}

TEST_F(BulletsHellEmitterViewTest, BulletsLiveFiveSeconds) {
    MakeGun(1, {8, 0, 0});
    StepFrames(FIRST_FAN);
    ASSERT_EQ(FanBullets().size(), 3u);
    // The reference turns false once the object is destroyed, where a plain pointer would be left
    // dangling.
    const Ref<GameObject> first(&FanBullets()[0]->gameObject());
    // 298 frames and then 302 in total: two frames of room on each side of the 300 that make five
    // seconds.
    StepFrames(60 * 5 - 2);
    EXPECT_TRUE(first);
    StepFrames(4);
    EXPECT_FALSE(first);
}

TEST_F(BulletsHellEmitterViewTest, AFanBulletWeavesAcrossItsLineAndSpins) {
    // The player is placed far away so that the bullet cannot touch it.
    EnterBossFight(1, {50, 50, 0});
    GameObject* o = SceneManager::Instance().Instantiate("BulletBossFan", {0, 0, 0});
    auto* bullet = o->GetComponent<BulletHellMovementView>();
    bullet->Initialize({1, 0}, 2, 1, 2);
    StepFrames(15);
    // Fifteen frames are a quarter of a second, and the bullet has made half a turn.
    EXPECT_NEAR(o->transform.eulerAngles().z, 180, 1e-2f);
    StepFrames(45);
    // After 60 frames at speed 2, x is 2, so weaving does not slow the flight along the line. For
    // y the formula gives (1 - cos 2) / 2, about 0.708; the tolerance is wide because the bullet
    // moves in frame steps.
    const Vec3 p = o->transform.position();
    EXPECT_NEAR(p.x, 2, 1e-3f);
    // y follows the integral of sin(2t): (1 - cos 2t) / 2 after t seconds.
    EXPECT_NEAR(p.y, (1 - std::cos(2.0f)) / 2, 0.02f);
    EXPECT_NEAR(bullet->time, 1, 1e-4f);
}

struct HitCase {
    int32_t health;
    int32_t healthAfter;
};

TEST_F(BulletsHellEmitterViewTest, TouchingThePlayerCostsOneHealthWhileThereIsAny) {
    // The last row is the edge case: health of 0 stays 0 and does not go negative.
    const HitCase cases[] = {{3, 2}, {1, 0}, {0, 0}};
    for (const HitCase& c : cases) {
        EnterBossFight(1, {5, 5, 0});
        auto* body = player->AddComponent<Rigidbody2D>();
        // Without gravity the player stays on the spot where the bullet is created.
        body->SetGravityScale(0);
        player->AddComponent<BoxCollider2D>()->SetSize({1, 1});
        StepFrames(1);
        P().Health.Set(c.health);
        manager->isGameOver = true; // keeps the game-over path out of this test
        SceneManager::Instance().Instantiate("BulletBossFan", {5, 5, 0});
        StepFrames(2);
        EXPECT_EQ(P().Health.Get(), c.healthAfter) << c.health;
        // The bullet is used up by the touch even when there was no health left to take.
        EXPECT_TRUE(FanBullets().empty()) << c.health;
    }
}

TEST_F(BulletsHellEmitterViewTest, MeetingAPlayerBulletRemovesBothWithTheCollisionSound) {
    EnterBossFight(1, {20, 20, 0});
    MakeSilentAudio();
    // This shot is only a tagged trigger with no hit code of its own, so the removal of both has
    // to come from the fan bullet.
    GameObject* shot = Make("Shot", "BulletPlayer", {3, 3, 0});
    shot->AddComponent<Rigidbody2D>()->SetGravityScale(0);
    shot->AddComponent<CircleCollider2D>()->SetTrigger(true);
    SceneManager::Instance().Instantiate("BulletBossFan", {3, 3, 0});
    StepFrames(2);
    EXPECT_TRUE(FanBullets().empty());
    EXPECT_EQ(SceneManager::Instance().FindWithTag("BulletPlayer"), nullptr);
    EXPECT_EQ(SoundsPlayed("TwoBulletCollision"), 1);
}

} // namespace
