// Level 3's ground waves as the player meets them in the real scene: one that runs into the Electron
// costs a life point, and one met with a running jump passes beneath it.
#include "gameplay/GameManager.h"
#include "gameplay/MovementView.h"
#include "persistence/ProgressSystem.h"
#include "platform/GameObject.h"
#include "platform/InputTimeline.h"
#include "platform/SceneManager.h"
#include "support/ReplayRun.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>

namespace {

// Frames between presses of the start button.
constexpr int64_t START_FRAME = 30;
// Long enough to open the level and for the wave to come back along its whole track.
constexpr int64_t FRAME_LIMIT = 1500;

// This frame's keys and clicks through the timeline reader, as a replay feeds them; one reader for the
// whole run keeps a tap's release for the next frame.
class Feed {
  public:
    void Add(nlohmann::json event) { events.push_back(std::move(event)); }
    void Apply(int64_t frame) {
        for (auto& e : events)
            e["frame"] = frame;
        std::string error;
        EXPECT_TRUE(input.Parse(nlohmann::json{{"events", events}}.dump(), error)) << error;
        input.Apply(frame);
        events = nlohmann::json::array();
    }

  private:
    InputTimeline input;
    nlohmann::json events = nlohmann::json::array();
};

struct Meeting {
    int32_t lowestHealth, startHealth;
    bool passed; // the Electron ended up beyond the wave
};

// The Electron waits left of the first ground wave's track; once the wave heads back towards it, it
// stands its ground or runs at the wave and jumps when it is close, as a player would.
Meeting MeetTheFirstWave(bool runAndJump) {
    // From the main menu of a game saved at level 3, as a player comes to it.
    ReplayRun run;
    ReplayRun::SaveAtLevel(3);
    Meeting out{0, 0, false};
    bool started = false, running = false, jumped = false;
    int64_t hitAt = -1;
    float lastX = 0;
    Feed feed;
    while (run.frame() < ReplayRun::MAIN_MENU_FRAME + FRAME_LIMIT) {
        GameObject* wave = SceneManager::Instance().Find("GroundWave B");
        GameObject* player = SceneManager::Instance().FindWithTag("Player");
        const auto Steer = [&](const GameObject& w, const GameObject& p) {
            const float x = w.transform.position().x, px = p.transform.position().x;
            const bool towards = x < lastX;
            lastX = x;
            if (runAndJump && !running && towards && x - px < 6) {
                feed.Add({{"press", "RightArrow"}});
                running = true;
            }
            if (running && !jumped && x - px < 2.4f) {
                feed.Add({{"key", "Space"}});
                jumped = true;
            }
        };
        run.Frame([&](int64_t frame) {
            if (frame == ReplayRun::MAIN_MENU_FRAME + START_FRAME) feed.Add({{"click", "PlayButton"}});
            // The start panel takes its time to settle; the button is pressed until the level runs.
            if (!started && frame % START_FRAME == 0 && SceneManager::Instance().Find("StartButton"))
                feed.Add({{"click", "StartButton"}});
            if (started && wave && player) Steer(*wave, *player);
            feed.Apply(frame);
        });
        wave = SceneManager::Instance().Find("GroundWave B");
        player = SceneManager::Instance().FindWithTag("Player");
        if (!wave || !player || SceneManager::Instance().activeSceneName() != "Gameplay3") continue;
        if (!started && GameManager::Instance && GameManager::Instance->isGameStarted) {
            started = true;
            const auto* track = wave->GetComponent<MovementView>();
            const float left = std::min(track->startPosition.x, track->endPosition.x);
            // Just clear of the track's left end: the wave turns before it reaches a waiting Electron there.
            player->transform.SetPosition({left + (runAndJump ? -1.5f : 1.0f), 2.4f, 0});
            lastX = wave->transform.position().x;
            out.startHealth = out.lowestHealth = ProgressSystem::Instance().Health.Get();
        }
        if (!started) continue;
        out.lowestHealth = std::min(out.lowestHealth, ProgressSystem::Instance().Health.Get());
        // A moment after the first hit is enough to see it counted once; the wave would come round again.
        if (out.lowestHealth < out.startHealth && hitAt < 0) hitAt = run.frame();
        if (hitAt >= 0 && run.frame() > hitAt + 30) break;
        if (player->transform.position().x > wave->transform.position().x + 1) {
            out.passed = true;
            if (runAndJump) break;
        }
    }
    EXPECT_TRUE(started) << "the level never started";
    return out;
}

TEST(Level3GroundWaves, ARunInCostsALifePointAndAJumpPassesOver) {
    const Meeting stood = MeetTheFirstWave(false);
    EXPECT_GT(stood.startHealth, 0);
    EXPECT_EQ(stood.lowestHealth, stood.startHealth - 1) << "a wave that runs into the Electron hurts once";

    const Meeting jumped = MeetTheFirstWave(true);
    EXPECT_TRUE(jumped.passed) << "the running jump got past the wave";
    EXPECT_EQ(jumped.lowestHealth, jumped.startHealth) << "and the wave passed beneath it";
}

} // namespace
