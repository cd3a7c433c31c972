/*
 * Checks that physics components described in scene files arrive with the right values and then
 * behave accordingly. Each test writes a JSON scene as an asset, loads it through SceneManager,
 * and looks at the components or at the collected errors. Stepping afterwards shows that the
 * loaded values drive the simulation and are not merely stored.
 */
#include "PhysicsTestWorld.h"
#include "platform/CapsuleCollider2D.h"
#include "platform/PolygonCollider2D.h"

#include <gtest/gtest.h>

namespace {

using PhysicsSceneFiles = PhysicsTest;

TEST_F(PhysicsSceneFiles, SceneFilesSetBodiesShapesAndGravity) {
    WriteAsset("scenes/Level.json", R"J({"objects": [
        {"name": "Settings", "components": [{"type": "PhysicsSettings2D", "gravity": [0, -20]}]},
        {"name": "Ground", "position": [0, 0], "components": [
            {"type": "BoxCollider2D", "size": [20, 1], "friction": 0.8, "bounciness": 0}]},
        {"name": "Hero", "position": [0, 3], "components": [
            {"type": "Rigidbody2D", "bodyType": "dynamic", "gravityScale": 2, "fixedRotation": true, "mass": 3},
            {"type": "CapsuleCollider2D", "size": [1, 2], "direction": "vertical", "offset": [0, 0.5]}]},
        {"name": "Coin", "position": [4, 1], "components": [
            {"type": "CircleCollider2D", "radius": 0.25, "isTrigger": true}]},
        {"name": "Lift", "position": [-6, 0], "components": [
            {"type": "Rigidbody2D", "bodyType": "kinematic", "velocity": [0, 1]},
            {"type": "PolygonCollider2D", "points": [[-1, 0], [1, 0], [0, 1]]}]}]})J");
    ASSERT_TRUE(SceneManager::Instance().LoadSceneNow("Level"));
    // The streamed errors.front() is evaluated just when the assertion fails, which means there is
    // an entry to read.
    ASSERT_TRUE(errors.empty()) << errors.front();
    auto& sm = SceneManager::Instance();
    GameObject* hero = sm.Find("Hero");
    auto* rb = hero->GetComponent<Rigidbody2D>();
    EXPECT_EQ(rb->gravityScale(), 2);
    EXPECT_TRUE(rb->fixedRotation());
    EXPECT_EQ(rb->mass(), 3);
    // The settings component sits on an ordinary object, yet its gravity must reach the whole
    // world.
    EXPECT_EQ(World().gravity(), (Vec2{0, -20}));
    EXPECT_TRUE(sm.Find("Coin")->GetComponent<CircleCollider2D>()->IsTrigger());
    EXPECT_EQ(sm.Find("Lift")->GetComponent<Rigidbody2D>()->bodyType(), RigidbodyType2D::Kinematic);
    // Sixty frames are one second, so the lift, moving up at 1 from y = 0, ends at 1.0. Being
    // kinematic, it is not pulled down by the gravity of -20.
    StepFrames(60);
    // The capsule's bottom sits 0.5 below the object: the hero rests at 0.5 + 0.5.
    EXPECT_NEAR(At(hero).y, 1.0f, 0.03f);
    EXPECT_NEAR(At(sm.Find("Lift")).y, 1.0f, 1e-3f);
}

TEST_F(PhysicsSceneFiles, UnknownChoicesNameTheField) {
    WriteAsset("scenes/Broken.json", R"J({"objects": [
        {"name": "Hero", "components": [{"type": "Rigidbody2D", "bodyType": "floaty"}]},
        {"name": "Pill", "components": [{"type": "CapsuleCollider2D", "direction": "diagonal"}]}]})J");
    // The return value is not checked; what counts is that the first error names both the field
    // and the rejected value. Hero stands first in the file, so its bodyType is the one expected
    // there.
    SceneManager::Instance().LoadSceneNow("Broken");
    ASSERT_FALSE(errors.empty());
    const std::string& message = errors.front();
    EXPECT_NE(message.find("bodyType"), std::string::npos) << message;
    EXPECT_NE(message.find("floaty"), std::string::npos) << message;
    // The world must still get through a step after such a load.
    StepFrames(1);
}

} // namespace
