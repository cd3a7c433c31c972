/*
 * Steps four kinds of gameplay component through a level scene one frame at a time: the circling
 * mover, the corkscrew mover, the ring spawner and the electron burst. The fixture first copies
 * the real templates into the test's asset folder and then enters the scene, so a test can
 * instantiate a template or build a bare object and set its public fields before the first
 * StepFrames. Results are read back from transforms, from objects found by name and from the
 * captured log. Loops over cases enter the scene again for each case so that objects of the last
 * one are not counted. The time scale is shared by all tests, so teardown restores it.
 */
#include "BuildSettings.h"
#include "gameplay/CircleMovement.h"
#include "gameplay/ScatterElectronView.h"
#include "gameplay/SpiralMovement.h"
#include "gameplay/SpiralSpawnerAndMoverView.h"
#include "platform/AudioSource.h"
#include "platform/BoxCollider2D.h"
#include "platform/LineRenderer.h"
#include "platform/Rigidbody2D.h"
#include "presentation/AudioSystem.h"
#include "unit/gameplay/GameplayTestSupport.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>
#include <numbers>

namespace {

// One stepped frame of game time in seconds. Expected angles and distances below are frame counts
// times this value, so they hold only while StepFrames advances by the same amount.
constexpr float DT = 1.0f / 60;

// A level scene with the real templates of the movers and what they throw.
class MoversTest : public GameplayFixture {
  protected:
    // The base setup comes first because the copies go into its assets folder. copy_file without
    // options fails when the target exists, so none of these names may already be there.
    void SetUp() override {
        GameplayFixture::SetUp();
        for (const char* name : {"FusePiece", "FuseBurst", "SpiralCharge", "SpiralSpawner", "OrbitEnemy",
                                 "OrbitHitVfx", "CorkscrewShot"})
            std::filesystem::copy_file(std::filesystem::path(ZORVANTIS_ASSETS_DIR) / "templates" /
                                           (std::string(name) + ".json"),
                                       assets / "templates" / (std::string(name) + ".json"));
        EnterScene("Gameplay");
    }
    // The time scale is static and outlives the scene. A test that pauses and then fails early
    // would otherwise leave the next test standing still.
    void TearDown() override {
        Time::setTimeScale(1);
        GameplayFixture::TearDown();
    }
    // Objects already marked for destruction can still be in the scene's list, so they are skipped
    // here. The pointers are plain ones: a test that watches an object past its end has to hold a
    // Ref instead.
    static std::vector<GameObject*> Live(const std::string& name) {
        std::vector<GameObject*> out;
        for (const auto& o : SceneManager::Instance().active().objects())
            if (o->name == name && !o->IsDestroying()) out.push_back(o.get());
        return out;
    }
    // A sound player without clips: every effect it is asked for shows up as an error naming it.
    void MakeSilentAudio() { Make("AudioSystem")->AddComponent<AudioSystem>(); }
    // Counts log lines, not real playback, so it needs MakeSilentAudio() first and a log cleared
    // since the last case.
    int SoundsPlayed(const std::string& clip) const {
        return Count(log->Errors(), "PlaySFX() Sound SFX Not Found in collection:" + clip);
    }
    // Turns the range of atan2, -180 to 180, into 0 to 360: (0, -1) gives -90 and so 270.
    static float DegreesOf(Vec2 v) {
        float a = std::atan2(v.y, v.x) / kDegToRad;
        return a < 0 ? a + 360 : a;
    }
};

// ---- Circling mover ----

CircleMovement* MakeOrbit(Vec3 center, float radius, int spin, float speed = 1) {
    // Builds a bare orbit without the template. The fields are set after AddComponent, so they
    // count from the first stepped frame and not while the component is being added.
    GameObject* o = SceneManager::Instance().CreateObject("Orbit");
    auto* orbit = o->AddComponent<CircleMovement>();
    orbit->center = center;
    orbit->radius = radius;
    orbit->spin = spin;
    orbit->speed = speed;
    return orbit;
}

TEST_F(MoversTest, AnOrbitCirclesTheCentreInItsSpinsDirectionFacingItsPath) {
    const int spins[] = {1, -1};
    for (int spin : spins) {
        EnterScene("Gameplay");
        CircleMovement* orbit = MakeOrbit({2, 3, 0.37f}, 4, spin);
        // The object's z differs from the centre's 0.37 on purpose: the orbit must move x and y
        // and leave the depth alone.
        orbit->gameObject().transform.SetPosition({0, 0, 1.5f});
        // The first frame places it at angle 0; each frame after that has turned by one frame's worth.
        StepFrames(31);
        const Vec3 p = orbit->transform().position();
        // Thirty turning frames of 1/60 radian at speed 1 make 0.5 radian, negative for the
        // backward spin.
        const float expected = 0.5f * static_cast<float>(spin);
        EXPECT_NEAR(p.x, 2 + 4 * std::cos(expected), 1e-3f) << spin;
        EXPECT_NEAR(p.y, 3 + 4 * std::sin(expected), 1e-3f) << spin;
        EXPECT_FLOAT_EQ(p.z, 1.5f) << spin;
        // dAngle -90: the object's x axis points along the path.
        const float around = DegreesOf({p.x - 2, p.y - 3});
        // Adding 720 keeps the argument of fmod positive, as fmod keeps the sign of its input. A
        // raw difference of -270 becomes 450 and then 90.
        EXPECT_NEAR(std::fmod(orbit->transform().eulerAngles().z - around + 720, 360.0f), 90, 1e-2f) << spin;
    }
}

TEST_F(MoversTest, AnOrbitTrailKeepsOnlyItsNewestPoints) {
    GameObject* trail = Make("Trail");
    CircleMovement* orbit = MakeOrbit({0, 0, 0}, 3, 1);
    orbit->targetObjectTrajectoryVisualizer = "Trail";
    orbit->maxTrailPoints = 50;
    StepFrames(600);
    auto* line = trail->GetComponent<LineRenderer>();
    ASSERT_NE(line, nullptr); // added to the trail object, which had none
    ASSERT_EQ(orbit->positions.size(), 50u);
    ASSERT_EQ(line->positionCount(), 50);
    // Index 49 is the newest point, so the line runs from oldest to newest and ends at the object
    // itself.
    EXPECT_EQ(line->GetPosition(49), orbit->transform().position().xy());
    // The oldest point is where the orbit stood 49 frames ago.
    const float then = (600 - 1 - 49) * DT;
    // 600 frames less the first, which stands at angle 0, less 49 steps back leave 550 turns of
    // 1/60, about 9.17 radians.
    EXPECT_NEAR(line->GetPosition(0).x, 3 * std::cos(then), 1e-3f);
    EXPECT_NEAR(line->GetPosition(0).y, 3 * std::sin(then), 1e-3f);
}

TEST_F(MoversTest, EachOrbitMadeFromTheTemplateDrawsItsOwnTrail) {
    GameObject* a = SceneManager::Instance().Instantiate("OrbitEnemy", {0, 0, 0});
    GameObject* b = SceneManager::Instance().Instantiate("OrbitEnemy", {0, 0, 0});
    // Only the second orbit is moved away. With centres 20 apart the two circles cannot overlap,
    // so the x of the newest point tells whose trail it is.
    b->GetComponent<CircleMovement>()->center = {20, 0, 0};
    StepFrames(30);
    // The trail is looked up below each orbit's own transform. Both children bear the same name,
    // so a search through the whole scene could not tell them apart.
    auto* lineA = a->transform.Find("OrbitTrail")->gameObject().GetComponent<LineRenderer>();
    auto* lineB = b->transform.Find("OrbitTrail")->gameObject().GetComponent<LineRenderer>();
    ASSERT_EQ(lineA->positionCount(), 30);
    ASSERT_EQ(lineB->positionCount(), 30);
    EXPECT_LT(lineA->GetPosition(29).x, 4);
    EXPECT_GT(lineB->GetPosition(29).x, 16);
}

TEST_F(MoversTest, ARandomOrbitThatDipsBelowTheGroundIsRaisedAboveIt) {
    // Radius 0, spin 0 and speed 1 all lie outside the ranges checked below, so the checks pass
    // only if the random values really replaced them.
    CircleMovement* orbit = MakeOrbit({0, 0, 0}, 0, 0);
    orbit->isInitRandomParams = true;
    // The flag was set after the component had been added. Switching the object off and on enables
    // it again, this time with the flag in place.
    orbit->gameObject().SetActive(false);
    orbit->gameObject().SetActive(true);
    StepFrames(1);
    EXPECT_FLOAT_EQ(orbit->center.y, CircleMovement::RANDOM_ORBIT_HEIGHT);
    EXPECT_GE(orbit->radius, 4);
    EXPECT_LE(orbit->radius, 7);
    EXPECT_GE(orbit->speed, 1.3f);
    EXPECT_TRUE(orbit->spin == 1 || orbit->spin == -1);
    // A radius past 5 around height 5 reaches below the ground within one turn; after that the
    // whole orbit stays above 1.5.
    orbit->radius = 6.5f;
    bool lifted = false;
    float lowest = 100;
    // Twelve seconds at a speed of at least 1.3 radians per second make 15.6 radians, more than
    // two full turns: enough to reach the ground once and then pass the lowest point again.
    for (int frame = 0; frame < 60 * 12; ++frame) {
        StepFrames(1);
        if (!lifted && orbit->center.y != CircleMovement::RANDOM_ORBIT_HEIGHT) {
            lifted = true;
            // With the radius of 6.5 the centre goes to 8, which puts the lowest point of the
            // circle at exactly 1.5.
            EXPECT_NEAR(orbit->center.y, 1.5f + orbit->radius, 1e-4f);
            // In the frame of the lift the object may still stand where the old centre put it, so
            // that position is left out of the lowest one.
            continue;
        }
        if (lifted) lowest = std::min(lowest, orbit->transform().position().y);
    }
    ASSERT_TRUE(lifted);
    EXPECT_GE(lowest, 1.5f - 1e-3f);
    // The upper bound shows that the orbit was raised just as far as needed and that the loop did
    // pass its lowest point.
    EXPECT_LT(lowest, 1.6f);
}

struct OrbitHitCase {
    const char* tag;
    // Expected number of hit effects, and of "Take" sounds as well, since the two must come
    // together.
    int effects;
};

TEST_F(MoversTest, TouchingAnEnemyShowsTheHitEffectWithTheTakeSound) {
    const OrbitHitCase cases[] = {{"Enemy", 1}, {"Untagged", 0}, {"Player", 0}};
    for (const OrbitHitCase& c : cases) {
        EnterScene("Gameplay");
        // SoundsPlayed() counts over the whole log, so lines from the case before would add to
        // this one.
        log->lines.clear();
        MakeSilentAudio();
        GameObject* o = SceneManager::Instance().Instantiate("OrbitEnemy", {5, 5, 0});
        auto* orbit = o->GetComponent<CircleMovement>();
        orbit->center = {5, 5, 0};
        // Radius 0 pins the orbit to its centre, right on top of the other object, so the touch
        // does not depend on where in its turn it is.
        orbit->radius = 0;
        GameObject* other = Make("Other", c.tag, {5, 5, 0});
        // Without gravity the body stays inside the orbit's collider. The overlap then lasts for
        // all three frames and must still give a single effect.
        other->AddComponent<Rigidbody2D>()->SetGravityScale(0);
        other->AddComponent<BoxCollider2D>()->SetSize({1, 1});
        StepFrames(3);
        EXPECT_EQ(static_cast<int>(Live("OrbitHitVfx").size()), c.effects) << c.tag;
        EXPECT_EQ(SoundsPlayed("Take"), c.effects) << c.tag;
        StepFrames(61); // the effect is gone after a second
        EXPECT_TRUE(Live("OrbitHitVfx").empty()) << c.tag;
    }
}

// ---- Corkscrew mover ----

TEST_F(MoversTest, ACorkscrewFliesWhereItFacesWhileLooping) {
    const float facings[] = {0, 90, 180};
    for (float facing : facings) {
        EnterScene("Gameplay");
        GameObject* o = SceneManager::Instance().Instantiate("CorkscrewShot", {0, 0, 0}, {0, 0, facing});
        auto* screw = o->GetComponent<SpiralMovement>();
        screw->speed = 1;
        StepFrames(60);
        // One second: one unit forward plus the loop's integral (2 sin 2, 1 - cos 2) of (2 cos 2t, 2 sin 2t).
        const float f = facing * kDegToRad;
        // Only the forward unit turns with the facing; the loop's share stays the same, about
        // (0.909, 1.416). Facing 90 therefore ends near (0.909, 2.416).
        const Vec3 p = o->transform.position();
        EXPECT_NEAR(p.x, std::cos(f) + std::sin(2.0f), 0.05f) << facing;
        EXPECT_NEAR(p.y, std::sin(f) + (1 - std::cos(2.0f)), 0.05f) << facing;
        EXPECT_FLOAT_EQ(p.z, 0) << facing;
        EXPECT_NEAR(screw->time, 1, 1e-4f);
    }
}

// ---- Spiral spawner ----

struct RingCase {
    // The angles must be listed in ascending order because the measured ones are sorted before the
    // comparison. A count of 0 expects an empty ring and no error.
    int count;
    std::vector<float> angles;
};

TEST_F(MoversTest, ARingSpreadsItsObjectsEvenlyAtTheSpawnRadius) {
    const RingCase cases[] = {{4, {0, 90, 180, 270}}, {3, {0, 120, 240}}, {1, {0}}, {0, {}}};
    for (const RingCase& c : cases) {
        EnterScene("Gameplay");
        // Away from the origin, so that positions measured from the spawner differ from world
        // positions.
        GameObject* s = Make("Spawner", "Untagged", {10, 2, 0});
        auto* spawner = s->AddComponent<SpiralSpawnerAndMoverView>();
        spawner->B = "SpiralCharge";
        spawner->numberOfObjects = c.count;
        StepFrames(1);
        auto ring = Live("SpiralCharge");
        ASSERT_EQ(ring.size(), c.angles.size()) << c.count;
        std::vector<float> angles;
        for (GameObject* o : ring) {
            const Vec2 d = (o->transform.position() - s->transform.position()).xy();
            EXPECT_NEAR(d.Length(), 5, 1e-4f) << c.count;
            // Rounding can turn 0 degrees into 359.9999, which would sort last. Shifting by 0.01
            // around the fmod makes that -0.0001, so it stays first.
            angles.push_back(std::fmod(DegreesOf(d) + 0.01f, 360.0f) - 0.01f);
        }
        std::sort(angles.begin(), angles.end());
        for (size_t i = 0; i < angles.size(); ++i)
            EXPECT_NEAR(angles[i], c.angles[i], 1e-3f) << c.count;
    }
}

TEST_F(MoversTest, ARingSpiralsOutTurningAndANewOneFollowsEverySixSeconds) {
    GameObject* s = Make("Spawner", "Untagged", {0, 0, 0});
    s->AddComponent<SpiralSpawnerAndMoverView>()->B = "SpiralCharge";
    StepFrames(1);
    // A Ref turns false once its object is gone, which the end of the test relies on. A plain
    // pointer would dangle there.
    const Ref<GameObject> first(Live("SpiralCharge")[0]); // thrown at 0 degrees
    ASSERT_EQ(Live("SpiralCharge").size(), 10u);
    StepFrames(5 * 60 + 2);
    // Out from 5 to 15 in five seconds while turning 500 degrees, then it stands.
    const Vec2 at = first->transform.position().xy();
    EXPECT_NEAR(at.Length(), 15, 0.05f);
    // 500 degrees are one full turn and 140 more.
    EXPECT_NEAR(DegreesOf(at), 140, 1.0f);
    StepFrames(30);
    EXPECT_EQ(first->transform.position().xy(), at);
    // The second ring arrives at six seconds; both are there until the first goes at ten.
    StepFrames(30);
    EXPECT_EQ(Live("SpiralCharge").size(), 20u);
    // Together with the steps above this is frame 593, about 9.9 seconds: just before the first
    // ring's end at ten.
    StepFrames(4 * 60 - 10);
    EXPECT_EQ(Live("SpiralCharge").size(), 20u);
    // Frame 613 is about 10.2 seconds. The first ring has gone, the second stays, and a third is
    // not due before twelve.
    StepFrames(20);
    EXPECT_FALSE(first);
    EXPECT_EQ(Live("SpiralCharge").size(), 10u);
}

TEST_F(MoversTest, ASpawnerThatCannotMoveStillClearsItsRingsAndNeverFloods) {
    GameObject* s = Make("Spawner", "Untagged", {0, 0, 0});
    auto* spawner = s->AddComponent<SpiralSpawnerAndMoverView>();
    spawner->B = "SpiralCharge";
    spawner->numberOfObjects = 2;
    // Speed, delay and lifetime are all zero here, the values for which a spawn cycle has no
    // length of its own.
    spawner->moveSpeed = 0;
    spawner->spawnDelay = 0;
    spawner->lifeTime = 0;
    StepFrames(120);
    // A zero cycle throws at most one ring per tenth of a second, and each ring goes at once.
    EXPECT_LE(Live("SpiralCharge").size(), 2u);
    // Rings now last a second while the delay stays zero. Two objects are one ring, so the limit
    // still means that rings do not pile up over ten seconds.
    spawner->lifeTime = 1;
    StepFrames(600);
    EXPECT_LE(Live("SpiralCharge").size(), 2u);
}

TEST_F(MoversTest, AMissingRingTemplateIsReportedAndNothingIsThrown) {
    Make("Spawner")->AddComponent<SpiralSpawnerAndMoverView>()->B = "NoSuchThing";
    // The report names both the field and the template, and two frames must not repeat it.
    StepFrames(2);
    EXPECT_EQ(Count(log->Errors(), "SpiralSpawnerAndMoverView.B template not found: NoSuchThing"), 1);
}

// ---- Electron burst ----

class BurstTest : public MoversTest {
  protected:
    // Places the player before the fuse, so it is there when the fuse first runs. The version
    // without sound is a bare component and has to name its own piece; the other takes everything
    // from the template. The caller may still change fields before the first step.
    ScatterElectronView* MakeFuse(Vec3 playerAt, bool withSound = true) {
        player = Make("Player", "Player", playerAt);
        if (!withSound) {
            auto* fuse = Make("Fuse")->AddComponent<ScatterElectronView>();
            fuse->objectToScatter = "FusePiece";
            return fuse;
        }
        GameObject* o = SceneManager::Instance().Instantiate("FuseBurst", {0, 0, 0});
        return o->GetComponent<ScatterElectronView>();
    }
    static size_t Pieces() { return Live("FusePiece").size(); }
};

struct ActivationCase {
    float distance;
    bool bursts;
};

TEST_F(BurstTest, BurstsAtOnceOnlyWhenThePlayerStartsCloserThanTheActivationDistance) {
    const ActivationCase cases[] = {{0, true}, {3, true}, {4.99f, true}, {5, false}, {12, false}};
    for (const ActivationCase& c : cases) {
        EnterScene("Gameplay");
        ScatterElectronView* fuse = MakeFuse({0, 0, 0});
        // The factors 0.6 and 0.8 form a direction of length 1, so the distance is the case's
        // value: 5 gives (3, 4). Moving the player before the first frame makes this the starting
        // distance. Exactly 5 must not burst.
        player->transform.SetPosition({c.distance * 0.6f, c.distance * 0.8f, 0});
        StepFrames(2);
        EXPECT_EQ(fuse->isAnimating, c.bursts) << c.distance;
        EXPECT_EQ(Pieces(), c.bursts ? 5u : 0u) << c.distance;
    }
}

TEST_F(BurstTest, RepeatsEveryIntervalAndStopsWithinASecondOfThePlayerLeaving) {
    ScatterElectronView* fuse = MakeFuse({2, 0, 0});
    fuse->lifetime = 100; // keep every piece to count the bursts
    StepFrames(1);
    ASSERT_EQ(Pieces(), 5u);
    // Frame 122 is just past two seconds, so one more burst of five has followed the first.
    StepFrames(2 * 60 + 1);
    EXPECT_EQ(Pieces(), 10u);
    player->transform.SetPosition({9, 0, 0});
    // Leaving is noticed within a second, not at once. One more burst may slip in before that,
    // hence the upper limit of 15 and not an exact count.
    StepFrames(60 + 1);
    EXPECT_FALSE(fuse->isAnimating);
    const size_t after = Pieces();
    EXPECT_LE(after, 15u);
    StepFrames(5 * 60);
    EXPECT_EQ(Pieces(), after);
    // Coming back within reach starts the bursts again, within a second.
    player->transform.SetPosition({0, 4, 0});
    StepFrames(61);
    EXPECT_TRUE(fuse->isAnimating);
    EXPECT_EQ(Pieces(), after + 5);
}

TEST_F(BurstTest, PiecesFlyUpAndToTheSidesAndVanishAfterTheirLifetime) {
    MakeFuse({1, 0, 0});
    StepFrames(1);
    const auto pieces = Live("FusePiece");
    ASSERT_EQ(pieces.size(), 5u);
    StepFrames(1);
    for (GameObject* p : pieces) {
        auto* body = p->GetComponent<Rigidbody2D>();
        ASSERT_NE(body, nullptr);
        // An impulse of at most 10 (sideways) and 20 (up) on a 1 kg piece, less a step of gravity.
        EXPECT_GT(body->velocity().y, -0.5f);
        EXPECT_LE(std::abs(body->velocity().x), 10.0f);
    }
    const Ref<GameObject> first(pieces[0]);
    // This reaches frame 298 and the four frames after it reach 302, on either side of the
    // five-second lifetime of pieces thrown in the first frame.
    StepFrames(5 * 60 - 4);
    EXPECT_TRUE(first);
    StepFrames(4);
    EXPECT_FALSE(first);
}

TEST_F(BurstTest, APieceWhoseTemplateBringsABodyIsThrownToo) {
    WriteAsset("templates/HeavyPiece.json", R"({"name": "HeavyPiece", "tag": "Enemy", "components": [
        {"type": "Rigidbody2D", "gravityScale": 0}, {"type": "CircleCollider2D", "radius": 0.2}]})");
    ScatterElectronView* fuse = MakeFuse({1, 0, 0});
    fuse->objectToScatter = "HeavyPiece";
    fuse->numberOfObjects = 8;
    StepFrames(3);
    const auto pieces = Live("HeavyPiece");
    ASSERT_EQ(pieces.size(), 8u);
    for (GameObject* p : pieces) {
        // The thrower has to use the body that the template brings; a second one on the same piece
        // would fail here. With gravity off, the speed below can come only from the throw.
        EXPECT_EQ(p->GetComponents<Rigidbody2D>().size(), 1u);
        EXPECT_GT(p->GetComponent<Rigidbody2D>()->velocity().Length(), 0.1f);
    }
}

TEST_F(BurstTest, WithoutAPlayerOrASoundSourceItSaysSo) {
    auto* fuse = Make("Fuse")->AddComponent<ScatterElectronView>();
    fuse->objectToScatter = "FusePiece";
    // Two seconds without a player must leave one line of each kind, not one per frame or per
    // search.
    StepFrames(120);
    EXPECT_EQ(Count(log->Errors(), "ScatterElectronView: its sound source was not found"), 1);
    EXPECT_EQ(Count(log->Infos(), "ScatterElectronView.Player not found"), 1);
    EXPECT_EQ(Pieces(), 0u);
    // With a player but still no sound, it bursts silently.
    EnterScene("Gameplay");
    MakeFuse({1, 1, 0}, false);
    StepFrames(2);
    EXPECT_EQ(Pieces(), 5u);
}

// ---- A paused game stands still ----

TEST_F(MoversTest, APausedGameStandsStill) {
    CircleMovement* orbit = MakeOrbit({0, 0, 0}, 3, 1);
    Make("Trail");
    orbit->targetObjectTrajectoryVisualizer = "Trail";
    GameObject* screw = SceneManager::Instance().Instantiate("CorkscrewShot", {-20, 0, 0});
    Make("Spawner", "Untagged", {30, 0, 0})->AddComponent<SpiralSpawnerAndMoverView>()->B = "SpiralCharge";
    Make("Player", "Player", {-40, 0, 0});
    // Two units from the player, which is within the activation distance, so bursts are under way
    // when the pause begins.
    SceneManager::Instance().Instantiate("FuseBurst", {-42, 0, 0});
    StepFrames(90);
    Time::setTimeScale(0);
    // One frame at scale 0 goes by before the positions are noted, so the comparison starts from a
    // scene that is already paused.
    StepFrames(1);
    const Vec3 orbitAt = orbit->transform().position();
    const Vec3 screwAt = screw->transform.position();
    const auto ring = Live("SpiralCharge");
    std::vector<Vec3> ringAt;
    for (GameObject* o : ring)
        ringAt.push_back(o->transform.position());
    const size_t trail = orbit->positions.size();
    const size_t pieces = Live("FusePiece").size();
    // Eight seconds are longer than the ring cycle, the burst interval and the lifetime of a
    // piece, so each of them would show if it ran on unscaled time.
    StepFrames(60 * 8);
    EXPECT_EQ(orbit->transform().position(), orbitAt);
    EXPECT_EQ(orbit->positions.size(), trail);
    EXPECT_EQ(screw->transform.position(), screwAt);
    ASSERT_EQ(Live("SpiralCharge").size(), ring.size()); // no new ring, none removed
    for (size_t i = 0; i < ring.size(); ++i)
        EXPECT_EQ(ring[i]->transform.position(), ringAt[i]);
    EXPECT_EQ(Live("FusePiece").size(), pieces); // no burst, no piece removed
    Time::setTimeScale(1);
    StepFrames(2);
    // Moving again shows that the time scale held the orbit still and that it had not simply
    // stopped.
    EXPECT_NE(orbit->transform().position(), orbitAt);
}

} // namespace
