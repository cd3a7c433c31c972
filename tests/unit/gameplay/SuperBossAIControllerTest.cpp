/*
 * Puts a SuperBossAIController into small built arenas and checks the warning its movement rule
 * logs, the bullets it fires and how its death moves the level on. Each test enters the fight,
 * lays the ground, makes the boss and only then starts play, after which it steps frames or deals
 * damage. Outcomes are read from the captured log, from objects found by tag and from the saved
 * values behind P(), so every case begins by entering the fight anew.
 */
#include "gameplay/SuperBossAIController.h"

#include "unit/gameplay/BossTestSupport.h"

#include <gtest/gtest.h>

namespace {

class SuperBossAIControllerTest : public BossFixture {
  protected:
    void SetUp() override {
        BossFixture::SetUp();
        // The firing test finds shots by the Enemy tag. The body is kinematic so that gravity
        // cannot bend the flight and the velocity can be compared exactly.
        WriteAsset("templates/BossShot.json", R"({"name": "BossShot", "tag": "Enemy", "components": [
            {"type": "Rigidbody2D", "bodyType": "kinematic"},
            {"type": "CircleCollider2D", "radius": 0.1, "isTrigger": true}]})");
    }
    // A 2 x 2 boss standing on ground whose top is at y = 0, its fire point a child in front.
    SuperBossAIController* MakeVariant(float x) {
        GameObject* o = Make("Boss", "SuperBoss", {x, 1, 0});
        o->layer = GameObject::IGNORE_RAYCAST_LAYER;
        auto* body = o->AddComponent<Rigidbody2D>();
        body->SetFixedRotation(true);
        auto* shape = o->AddComponent<BoxCollider2D>();
        shape->SetSize({2, 2});
        // Without friction the ground cannot slow the boss, whose sideways speed is compared to
        // within 0.001.
        shape->SetFriction(0);
        GameObject* muzzle = SceneManager::Instance().CreateObject("FirePoint", &o->transform);
        // The box reaches 1 unit to each side, so 1.2 puts the fire point just outside it.
        muzzle->transform.SetLocalPosition({1.2f, 0, 0});
        auto* boss = o->AddComponent<SuperBossAIController>();
        boss->bulletTemplate = "BossShot";
        boss->firePointName = "FirePoint";
        return boss;
    }
    // Gives an empty text when nothing was logged, so the caller's comparison fails cleanly
    // instead of reading the back of an empty list.
    std::string LastWarning() const {
        const auto w = log->Warnings();
        return w.empty() ? "" : w.back();
    }
};

struct RuleCase {
    // The start of the expected text. Rows that end after the sideways speed leave the vertical
    // speed open.
    const char* warning;
    float groundRightEdge; // ground from x = -40; below -40: no ground
    float wallX;           // 0: no wall
    float velocityX;
};

TEST_F(SuperBossAIControllerTest, EveryRuleWritesItsWarningWithTheVelocity) {
    const RuleCase cases[] = {
        {"Ground ahead, moving forward, velocity: (5.00, ", 40, 0, 5},
        {"Wall ahead, stopping movement, velocity: (0.00, ", 40, 2.6f, 0},
        {"Jumping start , velocity: (0.00, 10.00)", 1, 0, 0},
        {"No action, staying still, velocity: (0.00, ", -50, 0, 0},
    };
    for (const RuleCase& c : cases) {
        EnterBossFight(1, {30, 8, 0});
        log->lines.clear();
        // Centre and width are worked out from the two edges: a right edge of 1 gives centre -19.5
        // and width 41, which spans -40 to 1. The row with -50 gets no ground at all.
        if (c.groundRightEdge > -40)
            MakeGround({(c.groundRightEdge - 40) / 2, -0.5f}, {c.groundRightEdge + 40, 1});
        if (c.wallX != 0) MakeGround({c.wallX + 0.5f, 1.5f}, {1, 5}); // its probe runs just under the feet
        SuperBossAIController* boss = MakeVariant(0);
        StartPlay();
        EXPECT_EQ(Count(log->Infos(), "Collider height: 2"), 1);
        StepFrames(1);
        // Searching backwards from position 0 can only match at the start, so this is a prefix
        // test.
        EXPECT_EQ(LastWarning().rfind(c.warning, 0), 0u) << c.warning << " got " << LastWarning();
        EXPECT_NEAR(boss->rb->velocity().x, c.velocityX, 1e-3f) << c.warning;
    }
}

TEST_F(SuperBossAIControllerTest, FiresSingleBulletsAtTheRateWhileThePlayerIsNear) {
    for (const float playerX : {10.0f, -10.0f, 30.0f}) {
        EnterBossFight(1, {playerX, 1, 0});
        MakeGround({0, -0.5f}, {80, 1});
        SuperBossAIController* boss = MakeVariant(0);
        StartPlay();
        // A kinematic body is not pulled down by gravity or pushed by contacts while the shots are
        // counted.
        boss->gameObject().GetComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
        StepFrames(60);
        const auto shots = SceneManager::Instance().FindAllWithTag("Enemy");
        if (playerX == 30.0f) {
            EXPECT_TRUE(shots.empty());
            EXPECT_FALSE(boss->isFire);
            // The far player draws no shots, so the checks on the last shot must not run.
            continue;
        }
        EXPECT_TRUE(boss->isFire);
        ASSERT_EQ(shots.size(), 2u) << playerX;
        const float side = playerX > 0 ? 1.0f : -1.0f;
        // The first shot may leave before the boss has turned; the last one flies at the player.
        EXPECT_EQ(shots.back()->GetComponent<Rigidbody2D>()->velocity(), Vec2(10 * side, 0)) << playerX;
    }
}

TEST_F(SuperBossAIControllerTest, DiesOnceAndAdvancesTheLevelTwoSecondsLater) {
    EnterBossFight(6, {30, 8, 0});
    MakeGround({0, -0.5f}, {80, 1});
    SuperBossAIController* boss = MakeVariant(0);
    StartPlay();
    UIImage* health = boss->superBossHealth.get();
    ASSERT_NE(health, nullptr);
    // A Ref can still be tested after the object is destroyed, which a plain pointer could not.
    const Ref<GameObject> object(&boss->gameObject());
    for (int hit = 0; hit < 19; ++hit)
        boss->Damage();
    // Twenty hits empty the bar, so each takes 0.05 and nineteen leave 0.05.
    EXPECT_FLOAT_EQ(health->fillAmount, 0.05f);
    EXPECT_TRUE(object->activeSelf());
    boss->Damage();
    // One hit more than needed: the level must still rise only from 6 to 7.
    boss->Damage();
    EXPECT_FALSE(object->activeSelf());
    // 118 frames stop just short of two seconds, and the four that follow carry the count to 122,
    // just past it.
    StepFrames(60 * 2 - 2);
    EXPECT_EQ(P().Level.Get(), 6);
    StepFrames(4);
    EXPECT_EQ(P().Level.Get(), 7);
    EXPECT_EQ(P().SuperBossLevel.Get(), 6);
    EXPECT_EQ(CurrentScene(), "Gameplay7");
    EXPECT_FALSE(object);
}

} // namespace
