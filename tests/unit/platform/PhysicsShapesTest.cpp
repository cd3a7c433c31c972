/*
 * Checks the geometry behind colliders: splitting polygons into convex pieces, bounds under
 * offset, scale and rotation, capsule stretching, and the rejection of unusable shapes. The
 * polygon suite calls PhysicsGeometry2D directly and needs no world, while the others build
 * objects and examine them through bounds, ray casts or a falling body. Shapes that cannot be used
 * must give one error and no collision.
 */
#include "PhysicsTestWorld.h"
#include "platform/CapsuleCollider2D.h"
#include "platform/Physics2D.h"
#include "platform/PolygonCollider2D.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

using PhysicsShapes = PhysicsTest;

// Takes each piece's area without its sign, so the winding of a piece cannot make areas cancel
// out.
float Area(const std::vector<ShapePiece2D>& pieces) {
    float area = 0;
    for (const ShapePiece2D& p : pieces)
        area += std::fabs(PhysicsGeometry2D::SignedArea(p.points));
    return area;
}

// area is compared just for usable polygons; the rejected cases carry 0 as a filler.
struct PolygonCase {
    const char* name;
    std::vector<Vec2> points;
    bool usable;
    float area;
};

class PhysicsPolygons : public ::testing::TestWithParam<PolygonCase> {};

TEST_P(PhysicsPolygons, PolygonsSplitIntoConvexPiecesCoveringTheSameArea) {
    const PolygonCase c = GetParam();
    std::vector<ShapePiece2D> pieces;
    ASSERT_EQ(PhysicsGeometry2D::ConvexPieces(c.points, pieces), c.usable);
    if (!c.usable) return;
    // Equal area catches pieces that leave gaps or overlap, and the loop below then checks that
    // each piece is fit for use by itself.
    EXPECT_NEAR(Area(pieces), c.area, 1e-4f);
    for (const ShapePiece2D& p : pieces)
        EXPECT_TRUE(PhysicsGeometry2D::IsUsableConvex(p.points));
}

// Corners lie on the unit circle starting at (1, 0). Negating i walks the same circle the other
// way round.
std::vector<Vec2> RegularPolygon(int corners, bool clockwise) {
    std::vector<Vec2> out;
    for (int i = 0; i < corners; ++i) {
        const float a =
            2 * 3.14159265f * static_cast<float>(clockwise ? -i : i) / static_cast<float>(corners);
        out.push_back({std::cos(a), std::sin(a)});
    }
    return out;
}

// The L is a 2 by 2 square less a 1 by 1 corner, so 3. Twelve corners on the unit circle enclose
// 12 / 2 * sin(30°) = 3. Both windings must be accepted, while crossing edges, corners on one line
// and fewer than three points must be refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, PhysicsPolygons,
    ::testing::Values(PolygonCase{"Square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, true, 1},
                      PolygonCase{"ClockwiseL", {{0, 0}, {0, 2}, {1, 2}, {1, 1}, {2, 1}, {2, 0}}, true, 3},
                      PolygonCase{"TwelveCorners", RegularPolygon(12, false), true, 3.0f},
                      PolygonCase{"TwelveCornersClockwise", RegularPolygon(12, true), true, 3.0f},
                      PolygonCase{"Bowtie", {{0, 0}, {1, 1}, {1, 0}, {0, 1}}, false, 0},
                      PolygonCase{"Line", {{0, 0}, {1, 0}, {2, 0}}, false, 0},
                      PolygonCase{"TwoPoints", {{0, 0}, {1, 1}}, false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsShapes, AConcavePolygonCollidesWhereItHasArea) {
    // A U-shaped cup: a ray down its middle reaches the floor, not the rim.
    GameObject* cup = Object("Cup", {0, 0});
    // The cup's floor has its top at y = 1 for x from -1 to 1, and the walls reach y = 2 on either
    // side. A convex hull would wrongly stop the middle ray at 2.
    cup->AddComponent<PolygonCollider2D>()->SetPoints(
        {{-2, 0}, {2, 0}, {2, 2}, {1, 2}, {1, 1}, {-1, 1}, {-1, 2}, {-2, 2}});
    const RaycastHit2D hit = Physics2D::Raycast({0, 5}, {0, -1}, 10);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit.point.y, 1, 1e-3f);
    EXPECT_NEAR(Physics2D::Raycast({1.5f, 5}, {0, -1}, 10).point.y, 2, 1e-3f);
}

TEST_F(PhysicsShapes, BoundsFollowOffsetScaleAndRotation) {
    GameObject* o = Object("Boss", {3, 4});
    auto* box = o->AddComponent<BoxCollider2D>();
    box->SetSize({1, 2});
    box->SetOffset({0, 0.5f});
    o->transform.SetLocalScale({2, 2, 1});
    // Scale applies to the offset too: the box becomes 2 by 4 around (3, 4 + 1), so its lowest
    // corner is (2, 3).
    Bounds2D b = box->bounds();
    EXPECT_NEAR(b.min.x, 2, 1e-4f);
    EXPECT_NEAR(b.min.y, 3, 1e-4f);
    EXPECT_NEAR(b.size().y, 4, 1e-4f);
    // A quarter turn swaps the extents to 4 by 2, and bounds() must show it without a step.
    o->transform.SetLocalEulerAngles({0, 0, 90});
    b = box->bounds();
    EXPECT_NEAR(b.size().x, 4, 1e-4f);
    EXPECT_NEAR(b.size().y, 2, 1e-4f);
}

TEST_F(PhysicsShapes, CapsulesKeepRoundEndsUnderStretch) {
    GameObject* o = Object("Pill", {0, 0});
    auto* capsule = o->AddComponent<CapsuleCollider2D>();
    // Doubling the height gives 1 by 4 with ends of radius 0.5 centred at y = ±1.5. At x = 0.45
    // the surface is at about 1.5 + 0.22 = 1.72, below the 1.8 where a ray of 1.2 from y = 3
    // stops. On the axis the top is at 2, within reach.
    capsule->SetSize({1, 2});
    o->transform.SetLocalScale({1, 2, 1});
    const Bounds2D b = capsule->bounds();
    EXPECT_NEAR(b.size().x, 1, 1e-4f);
    EXPECT_NEAR(b.size().y, 4, 1e-4f);
    // Off the axis near the top, the round end leaves a gap a box would fill.
    EXPECT_FALSE(Physics2D::Raycast({0.45f, 3}, {0, -1}, 1.2f));
    EXPECT_NEAR(Physics2D::Raycast({0, 3}, {0, -1}, 1.2f).point.y, 2, 1e-3f);
}

// message is a fragment that the reported error must contain, next to the object's name.
struct BadShapeCase {
    const char* name;
    void (*make)(GameObject&);
    const char* message;
};

class PhysicsBadShapes : public PhysicsTest, public ::testing::WithParamInterface<BadShapeCase> {};

TEST_P(PhysicsBadShapes, AnUnusableShapeIsReportedOnceAndLeftOut) {
    Wall("Ground", {0, 0});
    GameObject* o = Object("Broken", {0, 3});
    o->AddComponent<Rigidbody2D>();
    GetParam().make(*o);
    StepFrames(60);
    // Exactly one error after 60 frames: the shape must not be reported again on each step.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("'Broken'"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(GetParam().message), std::string::npos) << errors[0];
    EXPECT_LT(At(o).y, 0) << "with no shape it falls through the ground";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PhysicsBadShapes,
    ::testing::Values(
        BadShapeCase{"ZeroBox",
                     [](GameObject& o) {
                         o.AddComponent<BoxCollider2D>()->SetSize({0, 1});
                     },
                     "size must be positive"},
        BadShapeCase{"NegativeCircle",
                     [](GameObject& o) { o.AddComponent<CircleCollider2D>()->SetRadius(-1); },
                     "radius must be positive"},
        BadShapeCase{"FlattenedByScale",
                     [](GameObject& o) {
                         // The box keeps its default size here; it is the zero scale that leaves
                         // it without height, hence a different message from ZeroBox.
                         o.transform.SetLocalScale({1, 0, 1});
                         o.AddComponent<BoxCollider2D>();
                     },
                     "too small"},
        BadShapeCase{"CrossedPolygon",
                     [](GameObject& o) {
                         // The edges (0, 0)-(1, 1) and (1, 0)-(0, 1) meet at (0.5, 0.5), so the
                         // outline has no clear inside.
                         o.AddComponent<PolygonCollider2D>()->SetPoints({{0, 0}, {1, 1}, {1, 0}, {0, 1}});
                     },
                     "cross"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
