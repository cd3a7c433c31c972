// Level 3's movers as the player meets them in the real scene: every orbiting plug and ground wave hits
// an Electron that stands in its way, even one that has stood still long enough to come to rest, and
// costs it one life point a hit; a ground wave met with a running jump passes beneath.
#include "gameplay/CircleMovement.h"
#include "gameplay/GameManager.h"
#include "gameplay/MovementView.h"
#include "persistence/ProgressSystem.h"
#include "platform/GameObject.h"
#include "platform/InputTimeline.h"
#include "platform/Rigidbody2D.h"
#include "platform/SceneManager.h"
#include "support/ReplayRun.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

namespace {

// Frames between presses of the start button, whose panel takes its time to settle.
constexpr int64_t START_EVERY = 30;
// Time enough for any mover of the level to come round to where it started.
constexpr int64_t MOVER_CYCLE = 60 * 9;

// The level opened from the main menu of a game saved at level 3, as a player comes to it, with the
// keys and clicks of each frame going through the timeline reader as a replay's do.
class Level3Movers : public ::testing::Test {
  protected:
    void SetUp() override {
        run = std::make_unique<ReplayRun>();
        ReplayRun::SaveAtLevel(3);
        while (run->frame() < ReplayRun::MAIN_MENU_FRAME + 60 * 20 && !Started())
            Frame();
        ASSERT_TRUE(Started()) << "the level never started";
        startHealth = ProgressSystem::Instance().Health.Get();
    }
    void TearDown() override { run.reset(); }

    static bool Started() {
        return SceneManager::Instance().activeSceneName() == "Gameplay3" && GameManager::Instance &&
               GameManager::Instance->isGameStarted;
    }
    // One frame; `steer` may add this frame's keys.
    void Frame(const std::function<void()>& steer = nullptr) {
        run->Frame([&](int64_t frame) {
            if (frame == ReplayRun::MAIN_MENU_FRAME + START_EVERY)
                events.push_back({{"click", "PlayButton"}});
            if (!Started() && frame % START_EVERY == 0 && SceneManager::Instance().Find("StartButton"))
                events.push_back({{"click", "StartButton"}});
            if (steer) steer();
            for (auto& e : events)
                e["frame"] = frame;
            std::string error;
            EXPECT_TRUE(input.Parse(nlohmann::json{{"events", events}}.dump(), error)) << error;
            input.Apply(frame);
            events = nlohmann::json::array();
        });
    }
    static GameObject& Player() { return *SceneManager::Instance().FindWithTag("Player"); }
    static int32_t Health() { return ProgressSystem::Instance().Health.Get(); }

    std::unique_ptr<ReplayRun> run;
    InputTimeline input; // one reader for the run keeps a tap's release for the next frame
    nlohmann::json events = nlohmann::json::array();
    int32_t startHealth = 0;
};

struct StandCase {
    const char* mover;
    float standY; // the top of what the Electron stands on below the mover's path
};

class Level3MoversInTheWay : public Level3Movers, public ::testing::WithParamInterface<StandCase> {};

TEST_P(Level3MoversInTheWay, HitAnElectronStandingStillOnceAPass) {
    const StandCase c = GetParam();
    GameObject* mover = SceneManager::Instance().Find(c.mover);
    ASSERT_NE(mover, nullptr) << c.mover;
    // Below the lowest point of an orbit, placed while the plug is up at the top of its turn, so that
    // the Electron has time to come to rest; on a ground wave's track, inside its left end.
    float x = mover->transform.position().x;
    if (auto* orbit = mover->GetComponent<CircleMovement>()) {
        x = orbit->center.x;
        for (int i = 0;
             i < MOVER_CYCLE && mover->transform.position().y < orbit->center.y + orbit->radius * 0.9f; ++i)
            Frame();
    }
    if (auto* track = mover->GetComponent<MovementView>())
        x = std::min(track->startPosition.x, track->endPosition.x) + 1;
    Player().transform.SetPosition({x, c.standY + 0.4f, 0});
    const auto* body = Player().GetComponent<Rigidbody2D>();
    int64_t hitAt = -1;
    bool rested = false;
    for (int64_t i = 0; i < MOVER_CYCLE && (hitAt < 0 || i < hitAt + 30); ++i) {
        Frame();
        if (hitAt < 0 && Health() < startHealth) hitAt = i;
        if (hitAt < 0) rested |= body->IsSleeping();
    }
    ASSERT_GE(hitAt, 0) << c.mover << " passed through the Electron";
    EXPECT_TRUE(rested) << "the Electron had not come to rest before " << c.mover
                        << " came; the case proves less";
    EXPECT_EQ(Health(), startHealth - 1) << c.mover << " costs one life point a pass";
}

INSTANTIATE_TEST_SUITE_P(Level3, Level3MoversInTheWay,
                         ::testing::Values(StandCase{"GroundWave B", 2}, StandCase{"Orbit B", 2},
                                           StandCase{"Orbit D", 5}, StandCase{"Orbit E2", 2}),
                         [](const auto& info) {
                             std::string name = info.param.mover;
                             name.erase(std::remove(name.begin(), name.end(), ' '), name.end());
                             return name;
                         });

TEST_F(Level3Movers, ARunningJumpPassesOverAGroundWave) {
    GameObject* wave = SceneManager::Instance().Find("GroundWave B");
    ASSERT_NE(wave, nullptr);
    const auto* track = wave->GetComponent<MovementView>();
    // Left of the track, out of the wave's reach; the run starts once the wave heads back this way.
    Player().transform.SetPosition({std::min(track->startPosition.x, track->endPosition.x) - 1.5f, 2.4f, 0});
    float lastX = wave->transform.position().x;
    bool running = false, jumped = false, passed = false;
    for (int64_t i = 0; i < MOVER_CYCLE && !passed; ++i) {
        Frame([&] {
            const float w = wave->transform.position().x, p = Player().transform.position().x;
            const bool towards = w < lastX;
            lastX = w;
            if (!running && towards && w - p < 6) {
                events.push_back({{"press", "RightArrow"}});
                running = true;
            }
            // Where the level's own bot jumps its enemies.
            if (running && !jumped && w - p < 2.4f) {
                events.push_back({{"key", "Space"}});
                jumped = true;
            }
        });
        passed = Player().transform.position().x > wave->transform.position().x + 1;
    }
    EXPECT_TRUE(jumped);
    EXPECT_TRUE(passed) << "the running jump got past the wave";
    EXPECT_EQ(Health(), startHealth) << "and the wave passed beneath it";
}

} // namespace
