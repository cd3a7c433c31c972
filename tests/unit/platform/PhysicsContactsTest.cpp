/*
 * Checks which begin and end hooks the physics world delivers when shapes meet, part, are switched
 * off or are destroyed. A typical test places objects, attaches a HitLog to those that should
 * listen, steps some frames and compares the logged lines, where "+" marks a begin, "-" an end,
 * and the rest names the other object. Solid pairs log "contact" lines and pairs with a trigger
 * log "overlap" lines. Listeners have to be attached before the first step, or the begin they wait
 * for would pass unheard. The parameterised suites run one scenario over several trigger settings,
 * reactions or ways of removal.
 */
#include "PhysicsTestWorld.h"
#include "platform/CapsuleCollider2D.h"

#include <gtest/gtest.h>

namespace {

using PhysicsContacts = PhysicsTest;

TEST_F(PhysicsContacts, SolidContactBeginsAndEndsOnceForBothObjects) {
    GameObject* ground = Wall("Ground", {0, 0});
    GameObject* crate = Crate("Crate", {0, 1.5f});
    auto* crateLog = crate->AddComponent<HitLog>();
    auto* groundLog = ground->AddComponent<HitLog>();
    // The crate drops from 1.5 to rest at 1.0 well within these frames. The logs must still hold a
    // single line, so a contact that merely lasts adds nothing.
    StepFrames(60);
    EXPECT_EQ(crateLog->Lines(), (std::vector<std::string>{"contact+Ground"}));
    EXPECT_EQ(groundLog->Lines(), (std::vector<std::string>{"contact+Crate"}));
    // Each side's normal points from the other object towards itself.
    EXPECT_NEAR(crateLog->entries[0].normal.y, 1, 1e-4f);
    EXPECT_NEAR(groundLog->entries[0].normal.y, -1, 1e-4f);

    // Lifting the crate away by its transform, not by a force, must end the contact within a
    // single step, and both sides must hear it.
    crate->transform.SetPosition({0, 5});
    StepFrames(1);
    EXPECT_EQ(crateLog->Lines(), (std::vector<std::string>{"contact+Ground", "contact-Ground"}));
    EXPECT_EQ(groundLog->Lines(), (std::vector<std::string>{"contact+Crate", "contact-Crate"}));
}

// A patrolling enemy or a ground wave is kinematic and moved by code; a player standing still has come
// to rest. The mover must still be felt when it runs into the resting body, or standing still is a shield.
TEST_F(PhysicsContacts, AMoverMovedByCodeTouchesABodyThatCameToRest) {
    Wall("Ground", {0, 0});
    GameObject* resting = Crate("Resting", {0, 1.0f});
    auto* log = resting->AddComponent<HitLog>();
    StepFrames(120);
    // Guards the premise: with a body still awake the test could pass without covering the
    // sleeping case.
    ASSERT_TRUE(resting->GetComponent<Rigidbody2D>()->IsSleeping()) << "the body has come to rest";
    GameObject* mover = Crate("Mover", {-3, 1.2f}, RigidbodyType2D::Kinematic, {0.5f, 1});
    // The mover first stands still at a distance. Its right edge is at -2.75 and the resting
    // crate's left edge at -0.5, so nothing touches yet. Its underside at 0.7 clears the ground's
    // top at 0.5.
    StepFrames(60);
    for (int i = 0; i < 60; ++i) {
        // The mover advances 0.1 per frame from -3 to 2.9. At i = 23 it stands at -0.7, which puts
        // its right edge at -0.45, past the crate's left edge at -0.5. The touch has to count as
        // one begin even though the position is set anew each frame.
        mover->transform.SetPosition({-3 + 0.1f * static_cast<float>(i), 1.2f});
        StepFrames(1);
    }
    EXPECT_EQ(log->Count("contact+", "Mover"), 1);
}

// Says which side of the pair is a trigger. One flag is enough to turn the meeting into an
// overlap, and setting both must not double the reports.
struct OverlapCase {
    const char* name;
    bool moverIsTrigger, pickupIsTrigger;
};

class PhysicsOverlaps : public PhysicsTest, public ::testing::WithParamInterface<OverlapCase> {};

TEST_P(PhysicsOverlaps, PassingThroughAnOverlapShapeReportsOneBeginAndOneEnd) {
    const OverlapCase c = GetParam();
    GameObject* pickup = Wall("Pickup", {0, 0}, {1, 1});
    pickup->GetComponent<BoxCollider2D>()->SetTrigger(c.pickupIsTrigger);
    GameObject* mover = Crate("Mover", {-3, 0});
    // Without gravity the mover keeps to y = 0 and goes straight through the pickup.
    mover->GetComponent<Rigidbody2D>()->SetGravityScale(0);
    mover->GetComponent<BoxCollider2D>()->SetTrigger(c.moverIsTrigger);
    // Sixty frames make one second, so the mover travels from -3 to about 3. The two unit boxes
    // overlap while its x lies between -1 and 1, which leaves time for both the begin and the end.
    mover->GetComponent<Rigidbody2D>()->SetVelocity({6, 0});
    auto* moverLog = mover->AddComponent<HitLog>();
    auto* pickupLog = pickup->AddComponent<HitLog>();
    StepFrames(60);
    EXPECT_EQ(moverLog->Lines(), (std::vector<std::string>{"overlap+Pickup", "overlap-Pickup"}));
    EXPECT_EQ(pickupLog->Lines(), (std::vector<std::string>{"overlap+Mover", "overlap-Mover"}));
    EXPECT_GT(At(mover).x, 2.0f) << "an overlap shape must not stop anything";
}

INSTANTIATE_TEST_SUITE_P(EitherSide, PhysicsOverlaps,
                         ::testing::Values(OverlapCase{"PickupIsTrigger", false, true},
                                           OverlapCase{"MoverIsTrigger", true, false},
                                           OverlapCase{"BothAreTriggers", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsContacts, AShapeOfSeveralPiecesTouchesOnce) {
    Wall("Ground", {0, 0});
    GameObject* pill = Object("Pill", {0, 1.2f});
    // Fixed rotation keeps the capsule lying flat, so that all its parts stay on the ground.
    pill->AddComponent<Rigidbody2D>()->SetFixedRotation(true);
    auto* capsule = pill->AddComponent<CapsuleCollider2D>();
    capsule->SetSize({2, 1}); // lies on its side: both round ends and the middle reach the ground
    capsule->SetDirection(CapsuleDirection2D::Horizontal);
    auto* log = pill->AddComponent<HitLog>();
    StepFrames(60);
    EXPECT_EQ(log->Lines(), (std::vector<std::string>{"contact+Ground"}));
    // Off and on again with no step in between must still count as leaving, so the total of begins
    // goes from one to two.
    pill->SetActive(false);
    pill->SetActive(true);
    StepFrames(30);
    EXPECT_EQ(log->Count("contact+"), 2) << "a shape that left and came back begins again";
}

TEST_F(PhysicsContacts, HooksReachTheBodyObjectOfAShapeOnAChild) {
    Wall("Ground", {0, 0});
    GameObject* hero = Object("Hero", {0, 2});
    hero->AddComponent<Rigidbody2D>();
    auto* heroLog = hero->AddComponent<HitLog>();
    // The position is in world space: 1.75 is 0.25 below the hero. Feet has a shape but no body of
    // its own, so its shape belongs to the hero's body, and a touch is reported to both objects.
    // The hero comes to rest at 0.5 (ground top) + 0.25 (half the shape) + 0.25 (offset) = 1.0.
    GameObject* feet = Object("Feet", {0, 1.75f}, &hero->transform);
    feet->AddComponent<BoxCollider2D>()->SetSize({1, 0.5f});
    auto* feetLog = feet->AddComponent<HitLog>();
    StepFrames(60);
    EXPECT_EQ(heroLog->Lines(), (std::vector<std::string>{"contact+Ground"}));
    EXPECT_EQ(feetLog->Lines(), (std::vector<std::string>{"contact+Ground"}));
    EXPECT_NEAR(At(hero).y, 1.0f, 0.03f) << "the child's shape, 0.25 below, carries the body";
}

// Destroys or switches off objects from inside the hooks.
class Reaction : public Component {
  public:
    // Read when a hook fires, so a test may set it any time after AddComponent and before the next
    // step.
    enum class Act { DestroySelf, DestroyOther, DeactivateSelf, DeactivateOther } act = Act::DestroySelf;
    int calls = 0;
    // Both begin hooks lead to the same reaction, which lets one component serve trigger coins and
    // solid coins alike.
    void OnOverlapBegin(GameObject& other) override { React(other); }
    void OnContactBegin(const Collision2D& c) override { React(*c.other); }

  private:
    void React(GameObject& other) {
        // Counted before acting, because the act may remove the very object that carries this
        // component. Nothing here touches a member after the switch.
        ++calls;
        auto& sm = SceneManager::Instance();
        switch (act) {
        case Act::DestroySelf:
            sm.Destroy(gameObject());
            break;
        case Act::DestroyOther:
            sm.Destroy(other);
            break;
        case Act::DeactivateSelf:
            gameObject().SetActive(false);
            break;
        case Act::DeactivateOther:
            other.SetActive(false);
            break;
        }
    }
};

// One reaction and what it should leave behind. coinsSurvive means the coin objects still exist,
// even if switched off; heroRemoved covers a hero that was destroyed as well as one that was
// deactivated.
struct ReactionCase {
    const char* name;
    Reaction::Act act;
    bool trigger;
    bool coinsSurvive;
    bool heroRemoved;
};

class PhysicsCallbackChanges : public PhysicsTest, public ::testing::WithParamInterface<ReactionCase> {};

TEST_P(PhysicsCallbackChanges, ObjectsDestroyedOrSwitchedOffInAHookLeaveSafely) {
    const ReactionCase c = GetParam();
    // Two coins meet the hero in the same step; the first reaction must not upset the second.
    GameObject* hero = Crate("Hero", {0, 0});
    hero->GetComponent<Rigidbody2D>()->SetGravityScale(0);
    // Kept outside the scene, so that what the hero heard can still be read after the hero and its
    // HitLog are gone.
    std::vector<HitLog::Entry> heard;
    hero->AddComponent<HitLog>()->copyTo = &heard;
    // Ref tests false once its target is destroyed, so these can be checked after the coins may
    // have gone. Raw pointers would dangle.
    std::vector<Ref<GameObject>> coins;
    std::vector<Ref<Reaction>> reactions;
    for (const char* name : {"CoinA", "CoinB"}) {
        // Both coins share one spot inside the hero's box, from -0.05 to 0.45 in x, so neither can
        // meet the hero earlier than the other.
        GameObject* coin = Wall(name, {0.2f, 0}, {0.5f, 0.5f});
        coin->GetComponent<BoxCollider2D>()->SetTrigger(c.trigger);
        auto* r = coin->AddComponent<Reaction>();
        r->act = c.act;
        reactions.emplace_back(r);
        coins.emplace_back(coin);
    }
    StepFrames(3);
    int calls = 0;
    // A coin that destroyed itself took its counter along and is taken as one reaction; a
    // surviving coin must show its real count. The sum is 2 even where the first coin removes the
    // hero, so the second coin still gets its hook.
    for (const Ref<Reaction>& r : reactions)
        calls += r ? r->calls : 1;
    EXPECT_EQ(calls, 2) << "each coin reacts once";
    const std::string begin = c.trigger ? "overlap+" : "contact+";
    auto count = [&heard](const std::string& kind, const std::string& other) {
        return std::count_if(heard.begin(), heard.end(),
                             [&](const HitLog::Entry& e) { return e.kind == kind && e.other == other; });
    };
    // Run twice, after the first steps and again 30 frames later, against the same growing log.
    auto expectHeard = [&] {
        // A hero removed by the first coin to react hears of the other coin never.
        if (c.heroRemoved) {
            EXPECT_LE(count(begin, "CoinA") + count(begin, "CoinB"), 1);
        } else {
            EXPECT_EQ(count(begin, "CoinA"), 1);
            EXPECT_EQ(count(begin, "CoinB"), 1);
        }
    };
    expectHeard();
    for (const Ref<GameObject>& coin : coins)
        EXPECT_EQ(static_cast<bool>(coin), c.coinsSurvive);
    StepFrames(30);
    expectHeard(); // nothing begins twice
    EXPECT_TRUE(errors.empty());
}

// The last three values are trigger, coinsSurvive and heroRemoved. A coin that switches itself off
// survives, since deactivating does not destroy it, while one that destroys itself does not.
INSTANTIATE_TEST_SUITE_P(
    Reactions, PhysicsCallbackChanges,
    ::testing::Values(
        ReactionCase{"CoinDestroysItself", Reaction::Act::DestroySelf, true, false, false},
        ReactionCase{"CoinDestroysHero", Reaction::Act::DestroyOther, true, true, true},
        ReactionCase{"CoinSwitchesItselfOff", Reaction::Act::DeactivateSelf, true, true, false},
        ReactionCase{"CoinSwitchesHeroOff", Reaction::Act::DeactivateOther, true, true, true},
        ReactionCase{"SolidCoinDestroysItself", Reaction::Act::DestroySelf, false, false, false},
        ReactionCase{"SolidCoinSwitchesHeroOff", Reaction::Act::DeactivateOther, false, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsContacts, SwitchingAnObjectOffEndsItsContactsForTheOther) {
    GameObject* platform = Wall("Platform", {0, 0}, {4, 1});
    GameObject* hero = Crate("Hero", {0, 1.1f});
    auto* log = hero->AddComponent<HitLog>();
    StepFrames(30);
    ASSERT_EQ(log->Lines(), (std::vector<std::string>{"contact+Platform"}));
    platform->SetActive(false);
    // One step is enough for the hero to hear the end, although the platform that caused it is
    // already inactive.
    StepFrames(1);
    ASSERT_EQ(log->Lines(), (std::vector<std::string>{"contact+Platform", "contact-Platform"}));
    StepFrames(60);
    EXPECT_LT(At(hero).y, -1.0f) << "a switched-off object stops colliding";
}

// A way to take the ground out of the simulation and the step that undoes it. Both are plain
// function pointers, so the lambdas cannot capture, and restore has to find what it needs through
// the ground itself.
struct RemovalCase {
    const char* name;
    void (*remove)(GameObject& ground);
    void (*restore)(GameObject& ground);
};

class PhysicsRemoval : public PhysicsTest, public ::testing::WithParamInterface<RemovalCase> {};

TEST_P(PhysicsRemoval, ARemovedShapeStopsCollidingAndComesBack) {
    GameObject* ground = Wall("Ground", {0, 0});
    GameObject* crate = Crate("Crate", {0, 3});
    GetParam().remove(*ground);
    StepFrames(60);
    EXPECT_LT(At(crate).y, 0.0f) << "falls through the removed ground";
    // The fall has left the crate below the ground and moving fast. Position and speed are both
    // reset, so that the second half starts like the first.
    crate->transform.SetPosition({0, 3});
    crate->GetComponent<Rigidbody2D>()->SetVelocity({0, 0});
    GetParam().restore(*ground);
    StepFrames(90);
    EXPECT_NEAR(At(crate).y, 1.0f, 0.03f) << "rests on the restored ground";
}

INSTANTIATE_TEST_SUITE_P(
    Ways, PhysicsRemoval,
    ::testing::Values(RemovalCase{"Deactivated", [](GameObject& g) { g.SetActive(false); },
                                  [](GameObject& g) { g.SetActive(true); }},
                      RemovalCase{"ShapeDisabled",
                                  [](GameObject& g) { g.GetComponent<BoxCollider2D>()->SetEnabled(false); },
                                  [](GameObject& g) { g.GetComponent<BoxCollider2D>()->SetEnabled(true); }},
                      RemovalCase{"ParentDeactivated",
                                  [](GameObject& g) {
                                      // The ground's own active flag is left alone here; it goes
                                      // inactive through its parent. The restore step reaches the
                                      // holder again by way of the ground's parent.
                                      auto* holder = SceneManager::Instance().CreateObject("Holder");
                                      g.transform.SetParent(&holder->transform);
                                      holder->SetActive(false);
                                  },
                                  [](GameObject& g) { g.transform.parent()->gameObject().SetActive(true); }}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
