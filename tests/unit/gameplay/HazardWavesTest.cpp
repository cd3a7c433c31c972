/*
 * Checks the exact shapes and timing of the hazards that draw lines, and the speed change the
 * closing wave puts on the player. The tests step a known number of 60 Hz frames, work out where
 * the points should be from the same formulas, and compare them with the line's positions. Fields
 * that differ from the default are set before the first step, since the views read them from then
 * on. The noise function behind the wind hairs is tested on its own at the end.
 */
#include "platform/PerlinNoise.h"
#include "unit/gameplay/HazardTestSupport.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

namespace {

class HazardWavesTest : public HazardFixture {
  protected:
    static LineRenderer& LineOf(Component& c) { return *c.gameObject().GetComponent<LineRenderer>(); }
    // Measures from the origin, so it gives a ring's radius only for points that are relative to
    // the ring's centre.
    static float Radius(Vec2 p) { return p.Length(); }
};

TEST_F(HazardWavesTest, ARadioWaveGrowsToItsFullSizeInTwoSecondsAndStartsAgain) {
    MakePlayer({1, 0, 0});
    auto* wave = static_cast<RadioWaveView*>(MakeHazard(Kind::RadioWave));
    // The wave grows by 10 units in 120 frames: 60 frames give 5, 119 give 9.92, and after 121 it
    // has started again near 0.
    StepFrames(60);
    EXPECT_NEAR(wave->currentRadius, 5, 0.01f);
    StepFrames(59);
    EXPECT_NEAR(wave->currentRadius, 9.92f, 0.01f);
    StepFrames(2);
    EXPECT_LT(wave->currentRadius, 0.1f);
    // Each point sits at the radius plus the wobble, from the top and clockwise.
    const auto& p = LineOf(*wave).positions();
    ASSERT_EQ(p.size(), 101u);
    const auto t = static_cast<float>(Time::time());
    for (int i : {0, 25, 60}) {
        const float r = wave->currentRadius + 0.5f * std::sin(static_cast<float>(i) * 0.1f + t * 2);
        // Just after the restart the radius is below 0.1 while the wobble can reach -0.5, so r may
        // be negative. The point then lies on the opposite side of the centre, and its distance is
        // the absolute value.
        EXPECT_NEAR(Radius(p[static_cast<size_t>(i)]), std::abs(r), 1e-4f) << i;
    }
    EXPECT_NEAR(p[0].x, 0, 1e-5f);
    // Multiplying by the signed radius gives a positive result whether the point is on its own
    // side or flipped through the centre. Point 0 therefore belongs to the top.
    EXPECT_GT(p[0].y * (wave->currentRadius + 0.5f * std::sin(t * 2)), 0);
    // Point 25 of 100 steps is a quarter turn on. Its direction is +x, which makes the order
    // clockwise, and its phase is 25 * 0.1 = 2.5.
    EXPECT_GT(p[25].x * (wave->currentRadius + 0.5f * std::sin(2.5f + t * 2)), 0);
    EXPECT_FALSE(LineOf(*wave).useWorldSpace);
}

TEST_F(HazardWavesTest, TheRipplingRingTakesTheAngleInDegreesAsItsPhase) {
    MakePlayer({1, 0, 0});
    auto* wave = static_cast<ZigZagRadioWaveView*>(MakeHazard(Kind::ZigZagRadioWave));
    StepFrames(30);
    EXPECT_NEAR(wave->currentRadius, 1, 0.01f);
    const auto& p = LineOf(*wave).positions();
    ASSERT_EQ(p.size(), 101u);
    const auto t = static_cast<float>(Time::time());
    for (int i : {1, 7, 50}) {
        // A full turn of 360 over 100 steps is 3.6 per point. The number goes into the sine as it
        // is, without conversion to radians, so point 7 has the phase 25.2 plus twice the time.
        const float degrees = 3.6f * static_cast<float>(i);
        EXPECT_NEAR(Radius(p[static_cast<size_t>(i)]), wave->currentRadius + 0.2f * std::sin(degrees + t * 2),
                    1e-3f)
            << i;
    }
    EXPECT_FLOAT_EQ(LineOf(*wave).startWidth, 0.05f);
    EXPECT_EQ(LineOf(*wave).startColor.r, 1);
    EXPECT_EQ(LineOf(*wave).startColor.g, 0);
}

TEST_F(HazardWavesTest, EveryRingClosesOnItselfWhateverItsWobble) {
    MakePlayer({1, 0, 0});
    auto* spreading = static_cast<RadioWaveView*>(MakeHazard(Kind::RadioWave));
    auto* rippling = static_cast<ZigZagRadioWaveView*>(MakeHazard(Kind::ZigZagRadioWave));
    auto* closing = static_cast<NegativeRadioWaveView*>(MakeHazard(Kind::ClosingWave));
    for (int f = 0; f < 90; f += 10) {
        StepFrames(10);
        // The three pointers have different types, so the list type has to be spelled out for them
        // to convert to Component*.
        for (Component* wave : std::initializer_list<Component*>{spreading, rippling, closing}) {
            const auto& p = LineOf(*wave).positions();
            ASSERT_EQ(p.size(), 101u);
            // The comparison is exact. In the spreading wave the wobble phase would be 0 at the
            // first point and 10 at the last, so the ring closes only if the last point repeats
            // the first.
            EXPECT_EQ(p.front(), p.back()) << wave->typeName() << " at frame " << f;
        }
    }
}

TEST_F(HazardWavesTest, TheClosingWaveHalvesThePlayersSpeedInsideAndGivesItBackOnceOnLeaving) {
    GameObject* icon = Make(ObjectNamesEnum::SLOWLY_ICON);
    MakePlayer({3, 0, 0});
    auto* wave = static_cast<NegativeRadioWaveView*>(MakeHazard(Kind::ClosingWave));
    StepFrames(30);
    EXPECT_FLOAT_EQ(controller->dSpeed, 0.5f);
    EXPECT_TRUE(icon->activeSelf());
    // While the player is inside, normal speed must not be handed out even for a single frame.
    EXPECT_EQ(controller->Calls(1), 0);
    EXPECT_NEAR(wave->currentRadius, 7.5f, 0.1f); // closing in from 10 at 5 per second
    player->transform.SetPosition({6, 0, 0});
    StepFrames(60);
    EXPECT_FLOAT_EQ(controller->dSpeed, 1);
    EXPECT_FALSE(icon->activeSelf());
    // The player spends 60 frames outside but gets one call, so the speed is given back on leaving
    // and not on every frame. The count runs on, which is why the second exit below expects 2.
    EXPECT_EQ(controller->Calls(1), 1);
    player->transform.SetPosition({0, 2, 0});
    StepFrames(10);
    EXPECT_FLOAT_EQ(controller->dSpeed, 0.5f);
    player->transform.SetPosition({0, 9, 0});
    StepFrames(60);
    EXPECT_EQ(controller->Calls(1), 2);
}

TEST_F(HazardWavesTest, TwoClosingWavesApartDoNotFightOverTheSpeed) {
    MakePlayer({3, 0, 0});
    MakeHazard(Kind::ClosingWave, {0, 0, 0});
    MakeHazard(Kind::ClosingWave, {20, 0, 0});
    StepFrames(60);
    // The far wave gives back normal speed once, when it first sees the player outside.
    EXPECT_EQ(controller->Calls(1), 1);
    EXPECT_FLOAT_EQ(controller->dSpeed, 0.5f);
    // The point lies 10 units from both centres and so outside both. Only the near wave had slowed
    // the player, so just one more call is added to the count.
    player->transform.SetPosition({10, 0, 0});
    StepFrames(60);
    EXPECT_EQ(controller->Calls(1), 2);
    EXPECT_FLOAT_EQ(controller->dSpeed, 1);
}

TEST_F(HazardWavesTest, AClosingWaveWithoutAPlayerControllerSaysSoAndStaysIdle) {
    // Made with Make and not MakePlayer, so this player carries no controller.
    Make("Player", "Player", {1, 0, 0});
    MakeHazard(Kind::ClosingWave);
    StepFrames(10);
    EXPECT_EQ(Count(log->Errors(), "NegativeRadioWaveView: the player has no controller"), 1);
}

TEST_F(HazardWavesTest, TheRestingWireLiesWhereItWasPlacedAndWigglesWithinItsAmplitude) {
    // The player is about 40 units from the wire, far beyond its reach, so the wire stays at rest.
    MakePlayer({50, 0, 0});
    auto* wire = static_cast<MovingWiresView*>(MakeHazard(Kind::Wires, {10, 4, 0}));
    StepFrames(3);
    // This is a reference, and the loop further down reads the new points through it after every
    // step.
    const auto& p = LineOf(*wire).positions();
    ASSERT_EQ(p.size(), 10u);
    for (size_t i = 0; i < p.size(); ++i) {
        // Ten points leave nine gaps over a length of 5, starting at the object's own x: point 0
        // is at 10 and point 9 at 15. Only y may move when the wire wiggles.
        EXPECT_NEAR(p[i].x, 10 + 5.0f * static_cast<float>(i) / 9, 1e-4f) << i;
        EXPECT_FLOAT_EQ(p[i].y, 4) << i;
    }
    player->transform.SetPosition({12, 4, 0});
    float lowest = 4, highest = 4;
    // The run is long enough for the wiggle to come within 0.01 of both its extremes, 4 - 0.5 and
    // 4 + 0.5.
    for (int f = 0; f < 400; ++f) {
        StepFrames(1);
        for (size_t i = 0; i < p.size(); ++i) {
            EXPECT_NEAR(p[i].x, 10 + 5.0f * static_cast<float>(i) / 9, 1e-4f);
            lowest = std::min(lowest, p[i].y);
            highest = std::max(highest, p[i].y);
        }
    }
    EXPECT_NEAR(lowest, 3.5f, 0.01f);
    EXPECT_NEAR(highest, 4.5f, 0.01f);
}

TEST_F(HazardWavesTest, AWireOfOnePointIsReportedAndDrawsNoNonsense) {
    MakePlayer({1, 0, 0});
    GameObject* o = Make("Wire");
    auto* wire = o->AddComponent<MovingWiresView>();
    wire->pointsCount = 1;
    StepFrames(10);
    EXPECT_EQ(Count(log->Errors(), "MovingWiresView needs at least 2 points, has 1"), 1);
    const auto& p = LineOf(*wire).positions();
    ASSERT_EQ(p.size(), 1u);
    // Spacing points by i / (n - 1), as in the test above, would give 0 / 0 for a single point, so
    // the coordinates are checked to be finite.
    EXPECT_TRUE(std::isfinite(p[0].x) && std::isfinite(p[0].y));
}

struct SpokeCase {
    int frames;
    float outward; // distance of the outward dash from the centre (0: hidden at the centre)
    float inward;
};

TEST_F(HazardWavesTest, SpokeDashesRunOutFromTheCentreAndInFromTheRimEachOnItsHalf) {
    // The dashes move one unit per second along a radius of 5, so outward is frames / 60 and
    // inward is 5 minus that. For 72 frames this gives 1.2 and 3.8.
    const SpokeCase cases[] = {{72, 1.2f, 3.8f}, {120, 2, 3}, {180, 3, 2}, {270, 4.5f, 0.5f}};
    for (const SpokeCase& c : cases) {
        Fresh();
        MakePlayer({1, 1, 0});
        auto* spokes = static_cast<RadialLinesView*>(MakeHazard(Kind::Spokes, {3, -2, 0}));
        StepFrames(c.frames);
        const auto& p = LineOf(*spokes).positions();
        // 50 spokes with two dashes of two points each make 200. The outward dashes fill the first
        // 100 places and the inward ones the rest, each as a pair of centre and tip.
        ASSERT_EQ(p.size(), 200u);
        // Past half the radius a dash collapses onto the centre.
        const float shownOut = c.outward < 2.5f ? c.outward : 0.0f;
        // At 120 frames both dashes show, at 2 and 3. At 180 frames the outward one has reached 3
        // and the inward one 2, so each has left its half and both tips are expected at the
        // centre.
        const float shownIn = c.inward > 2.5f ? c.inward : 0.0f;
        for (int i = 0; i < 50; ++i) {
            const float phi = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / 50;
            const Vec2 dir{std::cos(phi), std::sin(phi)};
            // Each tip is drawn as a ray from the centre.
            EXPECT_EQ(p[static_cast<size_t>(2 * i)], (Vec2{3, -2}));
            EXPECT_EQ(p[static_cast<size_t>(100 + 2 * i)], (Vec2{3, -2}));
            const Vec2 out = p[static_cast<size_t>(2 * i + 1)] - Vec2{3, -2};
            const Vec2 in = p[static_cast<size_t>(100 + 2 * i + 1)] - Vec2{3, -2};
            EXPECT_NEAR(out.x, dir.x * shownOut, 2e-3f) << c.frames << " spoke " << i;
            EXPECT_NEAR(out.y, dir.y * shownOut, 2e-3f) << c.frames << " spoke " << i;
            EXPECT_NEAR(in.x, dir.x * shownIn, 2e-3f) << c.frames << " spoke " << i;
            EXPECT_NEAR(in.y, dir.y * shownIn, 2e-3f) << c.frames << " spoke " << i;
        }
    }
}

TEST_F(HazardWavesTest, SpokesWithNoPointsOrNoRadiusDrawNothingAndDoNotFail) {
    MakePlayer({1, 0, 0});
    // Covers a count of zero, a negative count and a zero radius. The first pair spells out its
    // type so that the others can follow it.
    for (auto [points, radius] : {std::pair{0, 5.0f}, {-3, 5.0f}, {10, 0.0f}}) {
        auto* spokes = Make("Spokes")->AddComponent<RadialLinesView>();
        spokes->numPoints = points;
        spokes->radius = radius;
        StepFrames(5);
        // A line without points passes this loop as well; what must not appear is a NaN or an
        // infinite coordinate.
        for (Vec2 q : LineOf(*spokes).positions())
            EXPECT_TRUE(std::isfinite(q.x) && std::isfinite(q.y)) << points << "/" << radius;
    }
}

TEST_F(HazardWavesTest, WindHairsAreDrawnOnceAroundTheCentreAndNeverMove) {
    GameObject* fan = Make("Fan", "Untagged", {4, 2, 0});
    auto* wind = fan->AddComponent<TurbulentWindView>();
    StepFrames(1);
    ASSERT_EQ(wind->lineRenderers.size(), 10u);
    std::vector<std::vector<Vec2>> first;
    for (int i = 0; i < 10; ++i) {
        GameObject* hair = SceneManager::Instance().Find("HairLine_" + std::to_string(i));
        ASSERT_NE(hair, nullptr) << i;
        EXPECT_EQ(hair->transform.parent(), &fan->transform);
        const LineRenderer* line = hair->GetComponent<LineRenderer>();
        ASSERT_EQ(line->positionCount(), 50);
        EXPECT_FLOAT_EQ(line->startWidth, 0.05f);
        EXPECT_FLOAT_EQ(line->endWidth, 0.02f);
        const Vec2 s = line->positions().front();
        // Each hair starts within half a unit of the fan's centre at 4, 2, and the small extra
        // allows for rounding.
        EXPECT_LE((s - Vec2{4, 2}).Length(), 0.5f + 1e-5f);
        // The strand leaves the centre about its length away, give or take the noise.
        EXPECT_NEAR((line->positions().back() - s).Length(), 2, 0.75f);
        // Stores a copy of the points, so the comparison after 120 more frames is against the
        // first drawing and not against the live line.
        first.push_back(line->positions());
    }
    StepFrames(120);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(wind->lineRenderers[static_cast<size_t>(i)]->positions(), first[static_cast<size_t>(i)]);
}

TEST(PerlinNoiseTest, StaysWithinZeroToOneIsHalfOnTheGridAndChangesSmoothly) {
    // The uneven steps keep most samples off the whole numbers, and the range covers negative
    // coordinates too.
    for (float x = -5; x < 5; x += 0.37f)
        for (float y = -5; y < 5; y += 0.41f) {
            const float n = PerlinNoise(x, y);
            EXPECT_GE(n, 0);
            EXPECT_LE(n, 1);
            // A step of 0.001 may change the value by 0.01 at most, so a jump at a cell border
            // would fail if a sample fell beside it.
            EXPECT_NEAR(PerlinNoise(x + 0.001f, y), n, 0.01f);
        }
    // Gradient noise is zero at whole-number coordinates, which becomes 0.5 once the values are
    // shifted into the range 0 to 1.
    for (int i = -3; i <= 3; ++i)
        EXPECT_FLOAT_EQ(PerlinNoise(static_cast<float>(i), static_cast<float>(2 * i)), 0.5f);
    float lowest = 1, highest = 0;
    for (float x = 0; x < 20; x += 0.13f) {
        lowest = std::min(lowest, PerlinNoise(x, 0.5f));
        highest = std::max(highest, PerlinNoise(x, 0.5f));
    }
    // A function that returned 0.5 everywhere would pass all the checks above, so the values must
    // also spread by more than 0.3.
    EXPECT_GT(highest - lowest, 0.3f);
}

} // namespace
