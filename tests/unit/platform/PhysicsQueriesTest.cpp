/*
 * Checks ray casts and overlap queries against small scenes of walls, crates and pills. No test
 * here steps a frame, so the queries must pick up shapes as they were just added, moved,
 * re-layered or switched off. Results are turned into object names for comparison: ray hits keep
 * their order, because nearest first is part of what is tested, while overlap results are sorted,
 * because their order is not.
 */
#include "PhysicsTestWorld.h"
#include "platform/Physics2D.h"

#include <gtest/gtest.h>

namespace {

using PhysicsQueries = PhysicsTest;

std::vector<std::string> Names(const std::vector<RaycastHit2D>& hits) {
    std::vector<std::string> out;
    for (const RaycastHit2D& h : hits)
        out.push_back(h.object->name);
    return out;
}

// Sorts the names, not the pointers, so expected lists are written alphabetically. A duplicate
// stays in the list and would fail the comparison.
std::vector<std::string> Names(std::vector<GameObject*> objects) {
    std::vector<std::string> out;
    for (GameObject* o : objects)
        out.push_back(o->name);
    std::sort(out.begin(), out.end());
    return out;
}

TEST_F(PhysicsQueries, ARayFindsTheNearestShapeWithPointNormalAndDistance) {
    Wall("Ground", {0, 0});           // top at 0.5
    Wall("Ledge", {0, 2}, {2, 0.5f}); // top at 2.25
    // The direction has length 2, yet the distance must come out in world units: 5 - 2.25 = 2.75.
    // The direction's length must not scale the result.
    const RaycastHit2D hit = Physics2D::Raycast({0, 5}, {0, -2}, 10);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.object->name, "Ledge");
    EXPECT_EQ(hit.rigidbody, nullptr);
    EXPECT_NEAR(hit.point.y, 2.25f, 1e-3f);
    EXPECT_NEAR(hit.normal.y, 1, 1e-4f);
    EXPECT_NEAR(hit.distance, 2.75f, 1e-3f);
    EXPECT_FALSE(Physics2D::Raycast({0, 5}, {0, -1}, 2.5f)) << "the ledge lies beyond the cast";
    EXPECT_EQ(Names(Physics2D::RaycastAll({0, 5}, {0, -1})), (std::vector<std::string>{"Ledge", "Ground"}));
}

TEST_F(PhysicsQueries, RaysSkipTheIgnoreLayerAndOptionallyTriggers) {
    Wall("Ground", {0, 0});
    GameObject* ghost = Wall("Ghost", {0, 2}, {2, 0.5f});
    ghost->layer = GameObject::IGNORE_RAYCAST_LAYER;
    GameObject* coin = Wall("Coin", {0, 3}, {0.5f, 0.5f});
    coin->GetComponent<BoxCollider2D>()->SetTrigger(true);
    EXPECT_EQ(Names(Physics2D::RaycastAll({0, 5}, {0, -1})), (std::vector<std::string>{"Coin", "Ground"}));
    EXPECT_EQ(Physics2D::Raycast({0, 5}, {0, -1}, 10, {.hitTriggers = false}).object->name, "Ground");
    // Back on a normal layer, the ghost is hit at the very next query and hides the ground below
    // it.
    ghost->layer = 0;
    EXPECT_EQ(Physics2D::Raycast({0, 5}, {0, -1}, 10, {.hitTriggers = false}).object->name, "Ghost");
}

TEST_F(PhysicsQueries, ABodysOwnShapeDoesNotBlockARayFromInsideIt) {
    Wall("Ground", {0, 0});
    GameObject* boss = Crate("Boss", {0, 1.5f});
    // The ray starts at the crate's centre, inside a shape spanning 1.0 to 2.0, and must pass on
    // to the ground's top at 0.5.
    const RaycastHit2D hit = Physics2D::Raycast(At(boss), {0, -1}, 5);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.object->name, "Ground");
}

TEST_F(PhysicsQueries, QueriesSeeShapesAddedAndMovedThisFrame) {
    GameObject* wall = Wall("Wall", {3, 0}, {1, 4});
    EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}, 10).object, wall) << "before any step";
    // The wall is 1 wide, so its near face moves to 6 - 0.5 = 5.5.
    wall->transform.SetPosition({6, 0});
    const RaycastHit2D hit = Physics2D::Raycast({0, 0}, {1, 0}, 10);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit.distance, 5.5f, 1e-3f);
    wall->SetActive(false);
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 10));
}

TEST_F(PhysicsQueries, OverlapQueriesReturnEachObjectOnceAndSkipTheIgnoreLayer) {
    GameObject* pill = Object("Pill", {0, 0});
    pill->AddComponent<CircleCollider2D>()->SetRadius(0.5f);
    pill->AddComponent<BoxCollider2D>()->SetSize({2, 0.2f}); // two shapes, one object
    Wall("Far", {10, 0}, {1, 1});
    Wall("Ghost", {0.5f, 0}, {0.5f, 0.5f})->layer = GameObject::IGNORE_RAYCAST_LAYER;
    Wall("Near", {1.6f, 0}, {0.5f, 0.5f});
    // Near begins at x = 1.35, within a radius of 1.5 but outside 1.0. Ghost lies inside both
    // circles and must stay out of both lists.
    EXPECT_EQ(Names(Physics2D::OverlapCircle({0, 0}, 1.5f)), (std::vector<std::string>{"Near", "Pill"}));
    EXPECT_EQ(Names(Physics2D::OverlapCircle({0, 0}, 1.0f)), (std::vector<std::string>{"Pill"}));
    EXPECT_EQ(Names(Physics2D::OverlapBox({5, 0}, {11, 1})),
              (std::vector<std::string>{"Far", "Near", "Pill"}));
    // A box turned a quarter turn reaches up, not sideways.
    EXPECT_EQ(Names(Physics2D::OverlapBox({1.6f, 2}, {0.2f, 3.5f})), (std::vector<std::string>{"Near"}));
    // The angle is in degrees. Upright, the box spans y 0.25 to 3.75 and just meets Near's top at
    // 0.25; turned, it spans y 1.9 to 2.1 and passes above it.
    EXPECT_TRUE(Physics2D::OverlapBox({1.6f, 2}, {0.2f, 3.5f}, 90).empty());
    // The pill's circle ends at 0.5, so this point is found through its box, which is 0.1 high on
    // either side of the axis.
    EXPECT_EQ(Names(Physics2D::OverlapPoint({0.9f, 0})), (std::vector<std::string>{"Pill"}));
    EXPECT_TRUE(Physics2D::OverlapPoint({0.9f, 0.3f}).empty());
}

TEST_F(PhysicsQueries, BadQueriesReportAndFindNothing) {
    Wall("Ground", {0, 0});
    // Zero direction, NaN origin, negative radius and zero width: each adds one error and returns
    // an empty result.
    EXPECT_FALSE(Physics2D::Raycast({0, 5}, {0, 0}, 10));
    EXPECT_TRUE(Physics2D::RaycastAll({NAN, 5}, {0, -1}).empty());
    EXPECT_TRUE(Physics2D::OverlapCircle({0, 0}, -1).empty());
    EXPECT_TRUE(Physics2D::OverlapBox({0, 0}, {0, 1}).empty());
    EXPECT_EQ(errors.size(), 4u);
    EXPECT_FALSE(Physics2D::Raycast({0, 5}, {0, -1}, 0)) << "a cast of no length finds nothing, quietly";
    EXPECT_EQ(errors.size(), 4u);
}

} // namespace
