// The Electron of the real player template in level 1, after the start button: a knock sideways
// dies out once it stands on the ground (it used to slide on for good, its collider frictionless), and
// running into a wall in the air still lets it fall (friction must not hold it on the wall).
#include "platform/GameObject.h"
#include "platform/InputTimeline.h"
#include "platform/Rigidbody2D.h"
#include "platform/SceneManager.h"
#include "support/ReplayRun.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>

namespace {

class ElectronOnTheGround : public ::testing::Test {
  protected:
    void SetUp() override {
        run = std::make_unique<ReplayRun>("Gameplay", 0);
        Play(R"({"events":[{"frame":30,"click":"StartButton"}]})", 60);
        player = SceneManager::Instance().FindWithTag("Player");
        ASSERT_NE(player, nullptr);
        body = player->GetComponent<Rigidbody2D>();
        ASSERT_NE(body, nullptr);
    }
    void TearDown() override { run.reset(); }
    // Plays `frames` frames of the timeline `events` (frame numbers from this run's start).
    void Play(const std::string& events, int frames) {
        InputTimeline timeline;
        std::string error;
        ASSERT_TRUE(timeline.Parse(events, error)) << error;
        for (int i = 0; i < frames; ++i)
            run->Frame([&](int64_t frame) { timeline.Apply(frame); });
    }
    std::unique_ptr<ReplayRun> run;
    GameObject* player = nullptr;
    Rigidbody2D* body = nullptr;
};

TEST_F(ElectronOnTheGround, AKnockSidewaysDiesOutOnTheGround) {
    // Standing on the first stretch of ground, knocked as a bump on a corner or a field leaves it.
    player->transform.SetPosition({10, 2.6f, 0});
    Play(R"({"events":[]})", 30);
    body->SetVelocity({4, 0});
    const float from = player->transform.position().x;
    Play(R"({"events":[]})", 60);
    EXPECT_LT(std::abs(body->velocity().x), 0.05f);
    EXPECT_LT(player->transform.position().x - from, 2.0f) << "a slide of 4 units a second for a second";
}

TEST_F(ElectronOnTheGround, RunningIntoAWallInTheAirStillFalls) {
    // The level's left wall rises to 14; the Electron is in the air beside it, pressing into it.
    player->transform.SetPosition({0.6f, 9, 0});
    body->SetVelocity({0, 0});
    const int64_t now = run->frame();
    Play(R"({"events":[{"frame":)" + std::to_string(now) + R"(,"press":"LeftArrow"}]})", 30);
    EXPECT_LT(player->transform.position().x, 0.7f) << "it reached the wall";
    // Half a second of free fall under the Electron's gravity is about 2 units.
    EXPECT_LT(player->transform.position().y, 9 - 1.5f);
}

} // namespace
