/*
 * Steps a laser hazard frame by frame and reads back the points its LineRenderer holds. The
 * fixture places a player, lets some frames pass, then checks the bolt's shape, how often it
 * changes and whether it is hidden.
 */
#include "unit/gameplay/HazardTestSupport.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

class ZigZagLaserViewTest : public HazardFixture {
  protected:
    // Adds up the gaps between neighbouring points; a list of zero or one point gives 0, because
    // the loop starts at index 1.
    static float TotalLength(const std::vector<Vec2>& p) {
        float sum = 0;
        for (size_t i = 1; i < p.size(); ++i)
            sum += (p[i] - p[i - 1]).Length();
        return sum;
    }
};

TEST_F(ZigZagLaserViewTest, NearThePlayerItDrawsANewZigzagTenTimesASecondAndHidesWhenItLeaves) {
    // About 4.38 units from the laser (3.9 across, 2 down); the later move to {6, 2, 0} makes it
    // 5, which hides the line.
    MakePlayer({4.9f, 0, 0});
    auto* laser = static_cast<ZigZagLaserView*>(MakeHazard(Kind::Laser, {1, 2, 0}));
    StepFrames(7);
    auto* line = laser->gameObject().GetComponent<LineRenderer>();
    ASSERT_NE(line, nullptr);
    ASSERT_EQ(line->positionCount(), 11);
    EXPECT_TRUE(laser->isShooting);
    int redraws = 0;
    std::vector<Vec2> last = line->positions();
    for (int f = 0; f < 120; ++f) {
        StepFrames(1);
        const auto& p = line->positions();
        ASSERT_EQ(p.size(), 11u);
        EXPECT_EQ(p[0], (Vec2{1, 2}));
        EXPECT_NEAR(TotalLength(p), 10, 1e-3f);
        // Each bend turns by at most the largest angle.
        for (size_t i = 2; i < p.size(); ++i) {
            const Vec2 a = p[i - 1] - p[i - 2], b = p[i] - p[i - 1];
            const float cosTurn = (a.x * b.x + a.y * b.y) / (a.Length() * b.Length());
            EXPECT_GE(cosTurn, std::cos(45 * kDegToRad) - 1e-4f);
        }
        if (p != last) ++redraws;
        last = p;
    }
    // Ten redraws a second over 120 frames at 60 a second make 20, with one either way for where
    // the window starts.
    EXPECT_GE(redraws, 19);
    EXPECT_LE(redraws, 21);
    player->transform.SetPosition({6, 2, 0});
    StepFrames(7);
    EXPECT_EQ(line->positionCount(), 0);
    EXPECT_FALSE(laser->isShooting);
}

TEST_F(ZigZagLaserViewTest, ItsLookAndShapeComeFromItsFields) {
    MakePlayer({0, 1, 0});
    GameObject* o = Make("Laser");
    auto* laser = o->AddComponent<ZigZagLaserView>();
    laser->zigzagSegments = 4;
    laser->segmentLength = 0.5f;
    laser->maxAngle = 0;
    laser->lineColor = {0, 1, 1, 1};
    laser->sortingOrder = 7;
    laser->laserDuration = 0.5f;
    StepFrames(3);
    auto* line = o->GetComponent<LineRenderer>();
    ASSERT_NE(line, nullptr);
    const auto& p = line->positions();
    ASSERT_EQ(p.size(), 5u);
    // No turning: a straight bolt of 4 x 0.5.
    EXPECT_NEAR((p[4] - p[0]).Length(), 2, 1e-4f);
    EXPECT_EQ(line->sortingOrder, 7);
    EXPECT_FLOAT_EQ(line->startWidth, 0.1f);
    EXPECT_EQ(line->endColor.g, 1);
    // A copy, since p is a reference and could follow the next redraw.
    const std::vector<Vec2> drawn = p;
    // 0.5 s is 30 frames: 25 more stay inside it, the next 10 cross it.
    StepFrames(25);
    EXPECT_EQ(line->positions(), drawn);
    StepFrames(10);
    EXPECT_NE(line->positions(), drawn);
}

} // namespace
