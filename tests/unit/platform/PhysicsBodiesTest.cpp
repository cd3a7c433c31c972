/*
 * Checks that rigid bodies, colliders and transforms stay in agreement through gravity, pushes,
 * parenting, teleports, sleep, scaling, interpolation and scene changes. Tests build a small world
 * with the fixture's Object, Wall and Crate, advance it with StepFrames and read the result from
 * the transform or the body. Poses flow both ways: a step writes the body's pose to the transform,
 * and a transform moved by code reaches the body with the next step. Most expected values are
 * worked out from the motion or the geometry, with tolerances for the solver.
 */
#include "PhysicsTestWorld.h"
#include "platform/Physics2D.h"
#include "platform/PhysicsSettings2D.h"
#include "platform/Time.h"

#include <gtest/gtest.h>

namespace {

using PhysicsBodies = PhysicsTest;

struct FallCase {
    const char* name;
    float gravityScale;
    // A value equal to the default means that the scene gets no PhysicsSettings2D at all.
    Vec2 sceneGravity;
};

class PhysicsFalling : public PhysicsTest, public ::testing::WithParamInterface<FallCase> {};

TEST_P(PhysicsFalling, GravityTimesScaleAcceleratesADynamicBody) {
    const FallCase c = GetParam();
    if (!(c.sceneGravity == PhysicsWorld2D::DEFAULT_GRAVITY))
        Object("Settings", {})->AddComponent<PhysicsSettings2D>()->SetGravity(c.sceneGravity);
    // No ground below, so nothing but gravity acts during the 60 steps.
    GameObject* ball = Object("Ball", {0, 100});
    ball->AddComponent<Rigidbody2D>()->SetGravityScale(c.gravityScale);
    ball->AddComponent<CircleCollider2D>();
    StepFrames(60);
    // Sixty steps of 1/60 s make one second, so the velocity reached has the same numbers as the
    // acceleration.
    const Vec2 g = c.sceneGravity * c.gravityScale;
    const Vec2 v = ball->GetComponent<Rigidbody2D>()->velocity();
    EXPECT_NEAR(v.x, g.x, 1e-3f);
    EXPECT_NEAR(v.y, g.y, 1e-3f);
    // The simulation integrates velocity first: after n steps the drop is g dt^2 n (n + 1) / 2.
    const float drop = static_cast<float>(Time::fixedDeltaTime * Time::fixedDeltaTime * 60 * 61 / 2);
    EXPECT_NEAR(At(ball).x, g.x * drop, 1e-3f);
    EXPECT_NEAR(At(ball).y, 100 + g.y * drop, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Cases, PhysicsFalling,
                         ::testing::Values(FallCase{"Default", 1, PhysicsWorld2D::DEFAULT_GRAVITY},
                                           FallCase{"Doubled", 2, PhysicsWorld2D::DEFAULT_GRAVITY},
                                           FallCase{"Floating", 0, PhysicsWorld2D::DEFAULT_GRAVITY},
                                           FallCase{"SceneSideways", 1, {3, 0}},
                                           FallCase{"SceneWeakAndScaled", 0.5f, {0, -2}}),
                         [](const auto& info) { return std::string(info.param.name); });

struct PushCase {
    const char* name;
    float mass;
    ForceMode2D mode;
    Vec2 push;
    // An impulse gives push / mass: {2, 8} on mass 4 is {0.5, 2}. A force acts for one step of
    // 1/60 s: 120 on mass 2 gives 120 / 60 / 2 = 1.
    Vec2 velocityAfterOneStep;
};

class PhysicsPushes : public PhysicsTest, public ::testing::WithParamInterface<PushCase> {};

TEST_P(PhysicsPushes, ImpulsesAndForcesChangeVelocityByMass) {
    const PushCase c = GetParam();
    GameObject* crate =
        Crate("Crate", {0, 0}, RigidbodyType2D::Dynamic, {2, 2}); // shape area must not matter
    auto* rb = crate->GetComponent<Rigidbody2D>();
    // Without gravity the push is the only thing that can change the velocity.
    rb->SetGravityScale(0);
    rb->SetMass(c.mass);
    rb->AddForce(c.push, c.mode);
    StepFrames(1);
    EXPECT_NEAR(rb->velocity().x, c.velocityAfterOneStep.x, 1e-4f);
    EXPECT_NEAR(rb->velocity().y, c.velocityAfterOneStep.y, 1e-4f);
    StepFrames(1);
    // Had the force of 60 carried on, this second step would read 2 instead of 1.
    EXPECT_NEAR(rb->velocity().y, c.velocityAfterOneStep.y, 1e-4f) << "a force lasts one step only";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PhysicsPushes,
    ::testing::Values(PushCase{"ImpulseUnitMass", 1, ForceMode2D::Impulse, {0, 8}, {0, 8}},
                      PushCase{"ImpulseHeavy", 4, ForceMode2D::Impulse, {2, 8}, {0.5f, 2}},
                      PushCase{"ForceForOneStep", 1, ForceMode2D::Force, {0, 60}, {0, 1}},
                      PushCase{"ForceHeavy", 2, ForceMode2D::Force, {120, 0}, {1, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsBodies, AJumpImpulseRisesAsHighAsItsSpeedAllows) {
    Wall("Ground", {0, -0.5f});
    GameObject* hero = Crate("Hero", {0, 0.5f});
    auto* rb = hero->GetComponent<Rigidbody2D>();
    // Lets the crate settle first, so the rise is measured from its real resting height and not
    // from where it was placed.
    StepFrames(30);
    const float rest = At(hero).y;
    rb->AddForce({0, 8}, ForceMode2D::Impulse);
    float highest = rest;
    for (int i = 0; i < 120; ++i) {
        StepFrames(1);
        highest = std::max(highest, At(hero).y);
    }
    // Speed squared over twice gravity is 64 / 19.62 = 3.26. Stepping at 1/60 s loses about half a
    // step of the starting speed, 8 / 120 = 0.07, which the tolerance has to cover.
    EXPECT_NEAR(highest - rest, 8 * 8 / (2 * 9.81f), 0.08f);
    EXPECT_NEAR(At(hero).y, rest, 0.02f) << "and lands again";
}

TEST_F(PhysicsBodies, KinematicAndStaticBodiesIgnoreGravityAndOnlyKinematicOnesMove) {
    GameObject* lift = Crate("Lift", {0, 0}, RigidbodyType2D::Kinematic);
    GameObject* pillar = Crate("Pillar", {5, 0}, RigidbodyType2D::Static);
    // Both get the same velocity, so the difference in the result comes from the body type alone:
    // 2 units a second for half a second lifts the kinematic one by 1.
    lift->GetComponent<Rigidbody2D>()->SetVelocity({0, 2});
    pillar->GetComponent<Rigidbody2D>()->SetVelocity({0, 2});
    StepFrames(30);
    EXPECT_NEAR(At(lift).y, 1.0f, 1e-3f);
    EXPECT_NEAR(At(pillar).y, 0.0f, 1e-6f);
    EXPECT_NEAR(At(lift).x, 0.0f, 1e-6f);
}

// Moves its object along x every physics step, as the level's moving platforms do.
class Slider : public Component {
  public:
    float step = 0.05f;
    // Moves the transform and not the body, so the physics has to pick the change up by itself.
    void OnPhysicsStep() override { transform().Translate({step, 0, 0}); }
};

TEST_F(PhysicsBodies, ABodyParentedToAMovingPlatformRidesAlong) {
    GameObject* platform = Crate("Platform", {0, 0}, RigidbodyType2D::Kinematic, {4, 0.5f});
    GameObject* hero = Crate("Hero", {0, 0.75f});
    // The hero rests at 0.25 + 0.5 = 0.75, half the platform plus half itself. These steps let it
    // settle before its position is taken as the start.
    StepFrames(10);
    hero->transform.SetParent(&platform->transform);
    const Vec2 start = At(hero);
    platform->AddComponent<Slider>();
    StepFrames(60);
    // 60 steps of 0.05 make 3; the hero has to cover the same distance through its parent.
    EXPECT_NEAR(At(platform).x, 3.0f, 1e-4f);
    EXPECT_NEAR(At(hero).x - start.x, 3.0f, 0.01f);
    EXPECT_NEAR(At(hero).y, start.y, 0.02f) << "stays on top instead of sinking or falling";
}

// Takes the object it lands on as its parent, as the player does with platforms.
class Rider : public Component {
  public:
    void OnContactBegin(const Collision2D& c) override {
        // Takes the parent while contacts are being reported, so a hero may change its place in
        // the hierarchy from inside a contact hook.
        if (c.other->CompareTag("Platform")) transform().SetParent(&c.other->transform);
    }
};

TEST_F(PhysicsBodies, AHeroThatLandsOnAPlatformWithoutABodyIsCarried) {
    GameObject* platform = Wall("Platform", {0, 0}, {4, 0.5f});
    // Rider looks for this tag; without it the hero would land but not be carried.
    platform->tag = "Platform";
    platform->AddComponent<Slider>()->step = -0.02f;
    GameObject* hero = Crate("Hero", {0.5f, 2});
    hero->AddComponent<Rider>();
    StepFrames(60);
    // The platform slides from the first step, but the hero is attached only once it lands. The
    // offset is therefore measured after that and must hold from then on.
    ASSERT_EQ(hero->transform.parent(), &platform->transform);
    const float offset = At(hero).x - At(platform).x;
    StepFrames(60);
    // 120 steps of -0.02 since the start.
    EXPECT_NEAR(At(platform).x, -2.4f, 1e-3f);
    EXPECT_NEAR(At(hero).x - At(platform).x, offset, 0.01f);
    EXPECT_NEAR(At(hero).y, 0.75f, 0.03f);
}

TEST_F(PhysicsBodies, MovingTheTransformTeleportsTheBody) {
    Wall("Ground", {0, 0});
    GameObject* hero = Crate("Hero", {0, 1});
    // Gives the body time to exist and rest, so the next line moves a body that is already in the
    // world.
    StepFrames(5);
    hero->transform.SetPosition({3, 10});
    StepFrames(1);
    EXPECT_NEAR(At(hero).x, 3.0f, 1e-4f);
    // One step of falling costs less than 0.003, so the hero must still be near 10; staying at the
    // old height would mean the body had overruled the transform.
    EXPECT_GT(At(hero).y, 9.9f);
    EXPECT_NEAR(hero->GetComponent<Rigidbody2D>()->position().y, At(hero).y, 1e-5f);
}

TEST_F(PhysicsBodies, ARestingBodyFallsAsleepBecauseWritingItsPoseBackIsNoMove) {
    Wall("Ground", {0, 0});
    GameObject* crate = Crate("Crate", {0, 1.2f});
    // Three seconds are enough to drop 0.2, come to rest and stay still long enough to sleep. If
    // the pose written back after each step counted as a move, the body would be woken again and
    // again.
    StepFrames(180);
    auto* rb = crate->GetComponent<Rigidbody2D>();
    EXPECT_TRUE(rb->IsSleeping());
    crate->transform.Translate({0, 2, 0});
    // The move reaches the body with a step, so the sleep state is read only after one.
    StepFrames(1);
    EXPECT_FALSE(rb->IsSleeping()) << "a move by code wakes it";
}

TEST_F(PhysicsBodies, FixedRotationKeepsTheBodyUpright) {
    for (bool fixed : {false, true}) {
        // The two crates are 5 apart, so the free one cannot touch the fixed one as it turns.
        GameObject* crate = Crate(fixed ? "Fixed" : "Free", {fixed ? 5.0f : 0.0f, 0});
        auto* rb = crate->GetComponent<Rigidbody2D>();
        rb->SetGravityScale(0);
        rb->SetFixedRotation(fixed);
        rb->AddTorque(1, ForceMode2D::Impulse);
        StepFrames(30);
        if (fixed) {
            // Compared exactly: with rotation locked the torque must have no effect, not just a
            // small one.
            EXPECT_EQ(rb->angularVelocity(), 0);
            EXPECT_EQ(crate->transform.eulerAngles().z, 0);
        } else {
            EXPECT_GT(rb->angularVelocity(), 1);
            EXPECT_NEAR(crate->transform.eulerAngles().z, rb->rotation(), 1e-3f);
            EXPECT_GT(crate->transform.eulerAngles().z, 1);
        }
    }
}

TEST_F(PhysicsBodies, ABodyThatIsNotSimulatedNeitherFallsNorIsFound) {
    GameObject* crate = Crate("Crate", {0, 0});
    auto* rb = crate->GetComponent<Rigidbody2D>();
    rb->SetSimulated(false);
    StepFrames(30);
    EXPECT_EQ(At(crate).y, 0);
    // The ray runs from y 5 to y -5 straight through the crate, so it would hit if the shape were
    // still in the world.
    EXPECT_FALSE(Physics2D::Raycast({0, 5}, {0, -1}, 10));
    rb->SetSimulated(true);
    StepFrames(30);
    // Thirty steps of falling cover about 1.27, so the body must have started again from its old
    // place at once.
    EXPECT_LT(At(crate).y, -1);
}

TEST_F(PhysicsBodies, ABodyAddedAtRunTimeTakesOverTheShapeAndTakesAnImpulseAtOnce) {
    GameObject* piece = Wall("Piece", {0, 0}, {0.5f, 0.5f});
    // The step puts the shape into the world on a fixed body of its own, which the new Rigidbody2D
    // then has to replace.
    StepFrames(1);
    EXPECT_EQ(World().bodyCount(), 1);
    auto* rb = piece->AddComponent<Rigidbody2D>();
    // No step lies between adding the body and pushing it, so the impulse must not get lost while
    // the body is being set up.
    rb->AddForce({2, 5}, ForceMode2D::Impulse);
    EXPECT_EQ(World().bodyCount(), 1) << "the fixed body of the shape gives way to the new one";
    EXPECT_EQ(piece->GetComponent<BoxCollider2D>()->attachedRigidbody(), rb);
    StepFrames(10);
    // Ten steps at a speed of 2 cover 0.33 along x.
    EXPECT_GT(At(piece).x, 0.2f);
    EXPECT_GT(At(piece).y, 0.2f);
}

struct ScaleCase {
    const char* name;
    Vec3 scale;
    bool circle;
    bool scaleOnParent;
    // That is 0.5 plus half the scaled height: a box three high rests at 0.5 + 1.5 = 2. A circle
    // of radius 0.5 takes the larger scale, 3, and also ends at 2.
    float restingY; // of the object's centre on ground whose top is at 0.5
};

class PhysicsScale : public PhysicsTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(PhysicsScale, TheObjectsScaleSizesItsShape) {
    const ScaleCase c = GetParam();
    Wall("Ground", {0, 0});
    GameObject* holder = Object("Holder", {0, 4});
    // The scale is set before the collider is added, so these cases cover sizing when a shape is
    // made; growing later has its own test.
    GameObject* body = Object("Body", {0, 4}, c.scaleOnParent ? &holder->transform : nullptr);
    (c.scaleOnParent ? holder : body)->transform.SetLocalScale(c.scale);
    // Keeps a tall box from tipping over, which would change the height of its centre.
    body->AddComponent<Rigidbody2D>()->SetFixedRotation(true);
    if (c.circle)
        body->AddComponent<CircleCollider2D>();
    else
        body->AddComponent<BoxCollider2D>();
    StepFrames(120);
    EXPECT_NEAR(At(body).y, c.restingY, 0.03f);
}

INSTANTIATE_TEST_SUITE_P(Cases, PhysicsScale,
                         ::testing::Values(ScaleCase{"BoxDoubled", {2, 2, 1}, false, false, 1.5f},
                                           ScaleCase{"BoxTall", {1, 3, 1}, false, false, 2.0f},
                                           ScaleCase{"BoxMirrored", {-1, 1, 1}, false, false, 1.0f},
                                           ScaleCase{
                                               "CircleTakesTheLargerScale", {3, 1, 1}, true, false, 2.0f},
                                           ScaleCase{"ParentScale", {2, 2, 1}, false, true, 1.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsBodies, AShapeThatGrowsInPlaceKeepsItsContact) {
    Wall("Ground", {0, 0});
    GameObject* crate = Crate("Crate", {0, 1});
    auto* log = crate->AddComponent<HitLog>();
    StepFrames(30);
    // Widens the crate from 1.00 to 1.29 in small steps while it rests on the ground.
    for (int i = 0; i < 30; ++i) {
        crate->transform.SetLocalScale({1 + 0.01f * static_cast<float>(i), 1, 1});
        StepFrames(1);
    }
    // A single begin and no end: replacing the shape in a way that dropped the contact would log
    // it again at each change of size.
    EXPECT_EQ(log->Lines(), (std::vector<std::string>{"contact+Ground"}));
}

TEST_F(PhysicsBodies, DynamicBodiesAreDrawnBetweenStepsAtOtherDisplayRates) {
    GameObject* ball = Object("Ball", {0, 0});
    ball->AddComponent<Rigidbody2D>()->SetVelocity({6, 0});
    ball->GetComponent<Rigidbody2D>()->SetGravityScale(0);
    ball->AddComponent<CircleCollider2D>();
    // Two display frames to one physics step, so every other frame runs no step.
    const double frame = 1.0 / 120.0;
    StepFrames(2, frame); // the second frame runs one step
    const float afterStep = At(ball).x;
    // One step of 1/60 s at speed 6.
    EXPECT_NEAR(afterStep, 0.1f, 1e-4f);
    EXPECT_NEAR(ball->transform.RenderPosition().x, 0.0f, 1e-4f) << "drawn one step behind";
    StepFrames(1, frame); // no step: half way to the newest pose
    EXPECT_EQ(At(ball).x, afterStep);
    // Half a step of time has gathered since the last one, so the drawn place lies half way from 0
    // to 0.1, while the simulated position has not moved.
    EXPECT_NEAR(ball->transform.RenderPosition().x, 0.05f, 1e-3f);

    ball->GetComponent<Rigidbody2D>()->SetInterpolate(false);
    StepFrames(1, frame);
    // With interpolation off the drawn position is the simulated one, with no lag.
    EXPECT_EQ(ball->transform.RenderPosition().x, At(ball).x);
}

TEST_F(PhysicsBodies, AnObjectKeptAcrossScenesTakesItsPhysicsAlong) {
    WriteAsset("scenes/Next.json", R"({"objects": [{"name": "Floor", "position": [0, -10],
        "components": [{"type": "BoxCollider2D", "size": [20, 1]}]}]})");
    // Moved out either before a step of the old scene or just as the old scene goes.
    for (bool stepBeforeLoad : {true, false}) {
        // Each pass starts from an empty scene, so objects kept in the first do not turn up in the
        // second.
        SceneManager::Instance().Reset();
        Wall("OldGround", {0, -0.5f});
        GameObject* hero = Crate("Hero", {0, 0.5f});
        GameObject* pet = Object("Pet", {0, 2}, &hero->transform);
        // The pet has a shape but no body of its own, so its collider belongs to the hero's body;
        // that link must survive the move as well.
        pet->AddComponent<CircleCollider2D>();
        StepFrames(10);
        SceneManager::Instance().KeepAcrossScenes(*hero);
        if (stepBeforeLoad) StepFrames(1);
        ASSERT_TRUE(SceneManager::Instance().LoadSceneNow("Next"));
        StepFrames(60);
        // The new floor is at y -10, far below. Falling past -1 therefore shows both that the old
        // ground is gone and that the hero is still simulated.
        EXPECT_LT(At(hero).y, -1) << "the old ground went with its scene";
        auto* rb = hero->GetComponent<Rigidbody2D>();
        EXPECT_TRUE(rb->IsInWorld());
        EXPECT_EQ(pet->GetComponent<CircleCollider2D>()->attachedRigidbody(), rb);
        EXPECT_TRUE(pet->GetComponent<CircleCollider2D>()->IsInWorld());
    }
}

TEST_F(PhysicsBodies, BadSettingsAreRefusedWithAMessage) {
    GameObject* crate = Crate("Crate", {0, 0});
    auto* rb = crate->GetComponent<Rigidbody2D>();
    rb->SetMass(-1);
    rb->SetVelocity({NAN, 0});
    // Refused values leave the earlier ones in force: mass 1 and no velocity.
    EXPECT_EQ(rb->mass(), 1);
    EXPECT_EQ(rb->velocity(), (Vec2{0, 0}));
    ASSERT_EQ(errors.size(), 2u);
    // The message has to name the object, so that a bad setting can be traced in a large scene.
    EXPECT_NE(errors[0].find("'Crate'"), std::string::npos);
    EXPECT_NE(errors[0].find("mass"), std::string::npos);
    // Runs the simulation once more on the values that were kept.
    StepFrames(1);
}

} // namespace
