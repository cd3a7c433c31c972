/*
 * Puts each kind of hazard through the same questions: does it wake within its reach, stand still
 * while the game is paused, and stay idle without a player? The tests judge a hazard only by what
 * it shows, through Look and Reacts from the fixture, so one loop serves line, sprite and camera
 * effects alike. Fresh comes before every case, because the flash sprite and the camera are shared
 * and an earlier hazard would disturb the next result.
 */
#include "unit/gameplay/HazardTestSupport.h"

#include <gtest/gtest.h>

namespace {

class HazardProximityTest : public HazardFixture {};

struct ReachCase {
    HazardFixture::Kind kind;
    Vec3 playerAt;
    bool reacts;
};

// Default reach 5: the rings, the wire and the spokes measure in all three axes, the laser, the
// flash and the camera shake in x and y only; some include the rim, some do not.
TEST_F(HazardProximityTest, EachHazardWakesOnlyWithinItsReach) {
    using K = Kind;
    // The hazards stand at the origin, so playerAt is also the offset to measure. The point 3, 0,
    // 4 is exactly 5 away and misses the radio wave, which excludes its rim. For the laser, 3, 0,
    // 9 is only 3 away because z is ignored.
    const ReachCase cases[] = {
        {K::RadioWave, {4.9f, 0, 0}, true},
        {K::RadioWave, {5, 0, 0}, false},
        {K::RadioWave, {3, 0, 4}, false},
        {K::RadioWave, {0, -4.9f, 0}, true},
        {K::ZigZagRadioWave, {5, 0, 0}, true},
        {K::ZigZagRadioWave, {5.1f, 0, 0}, false},
        {K::ZigZagRadioWave, {3, 0, 4.1f}, false},
        {K::ClosingWave, {5, 0, 0}, true},
        {K::ClosingWave, {5.1f, 0, 0}, false},
        {K::ClosingWave, {3, 0, 4.1f}, false},
        {K::Wires, {5, 0, 0}, true},
        {K::Wires, {5.1f, 0, 0}, false},
        {K::Wires, {0, 3, 4.1f}, false},
        {K::Spokes, {5, 0, 0}, true},
        {K::Spokes, {0, 5.1f, 0}, false},
        {K::Spokes, {4, 0, 3.1f}, false},
        {K::Laser, {4.9f, 0, 0}, true},
        {K::Laser, {5, 0, 0}, false},
        {K::Laser, {3, 0, 9}, true},
        {K::Flash, {4.9f, 0, 0}, true},
        {K::Flash, {0, 5, 0}, false},
        {K::Flash, {3, 3, 9}, true},
        {K::CameraShake, {-4.9f, 0, 0}, true},
        {K::CameraShake, {5, 0, 0}, false},
        {K::CameraShake, {0, 4, 9}, true},
    };
    for (const ReachCase& c : cases) {
        Fresh();
        MakePlayer(c.playerAt);
        Component* hazard = MakeHazard(c.kind);
        EXPECT_EQ(Reacts(c.kind, *hazard), c.reacts)
            << NameOf(c.kind) << " with the player at " << c.playerAt.x << "," << c.playerAt.y << ","
            << c.playerAt.z;
    }
}

TEST_F(HazardProximityTest, APausedGameStandsStillAndGoesOnWhenResumed) {
    using K = Kind;
    for (K kind : {K::RadioWave, K::ZigZagRadioWave, K::ClosingWave, K::Wires, K::Spokes, K::Laser, K::Flash,
                   K::CameraShake}) {
        Fresh();
        MakePlayer({2, 1, 0});
        Component* hazard = MakeHazard(kind);
        StepFrames(5);
        Time::setTimeScale(0);
        // One paused frame passes before the snapshot, so that the picture compared below is one
        // taken with time already stopped.
        StepFrames(1);
        const std::vector<Vec2> paused = Look(kind, *hazard);
        EXPECT_FALSE(Reacts(kind, *hazard, 150)) << NameOf(kind);
        // Reacts ignores a change in its own first frame, so the picture is also compared with the
        // snapshot from before the call.
        EXPECT_EQ(Look(kind, *hazard), paused) << NameOf(kind);
        Time::setTimeScale(1);
        // The flash needs its two-second cooldown to pass before it shows again.
        EXPECT_TRUE(Reacts(kind, *hazard, 150)) << NameOf(kind);
    }
}

TEST_F(HazardProximityTest, WithoutAPlayerTheHazardsStayIdle) {
    using K = Kind;
    for (K kind : {K::RadioWave, K::ZigZagRadioWave, K::ClosingWave, K::Wires, K::Spokes, K::Laser, K::Flash,
                   K::CameraShake}) {
        Fresh();
        Component* hazard = MakeHazard(kind);
        EXPECT_FALSE(Reacts(kind, *hazard)) << NameOf(kind);
    }
}

TEST_F(HazardProximityTest, AProximityHazardThatLosesItsPlayerMidEffectStops) {
    using K = Kind;
    for (K kind : {K::Laser, K::CameraShake}) {
        Fresh();
        MakePlayer({1, 1, 0});
        Component* hazard = MakeHazard(kind);
        // The effect must be seen running first, otherwise the silence checked afterwards would
        // prove nothing.
        ASSERT_TRUE(Reacts(kind, *hazard, 20)) << NameOf(kind);
        SceneManager::Instance().Destroy(*player);
        // Allows the effect a few frames to end after the player has gone.
        StepFrames(8);
        EXPECT_FALSE(Reacts(kind, *hazard, 60)) << NameOf(kind);
        // Reacts sees only change, so a shake frozen at its last offset would pass it. The offset
        // must really be back at zero, and likewise a hazard that draws a line must have emptied
        // it.
        EXPECT_EQ(camera->shakeOffset, Vec2{}) << NameOf(kind);
        if (auto* line = hazard->gameObject().GetComponent<LineRenderer>()) {
            EXPECT_EQ(line->positionCount(), 0) << NameOf(kind);
        }
    }
}

TEST_F(HazardProximityTest, TheLaserAndTheRadioWaveSayWhenThereIsNoPlayer) {
    MakeHazard(Kind::Laser);
    MakeHazard(Kind::RadioWave);
    StepFrames(2);
    // Two frames pass but each hazard speaks once, which makes two messages in all.
    EXPECT_EQ(Count(log->Infos(), "Player not found"), 2);
}

} // namespace
