// Level 12's gates as the player meets them in the real scene: every switched current and every plug
// circling a transistor closes the path (an Electron that waits inside the gate is hit within one cycle)
// and opens it again (a run started when the gate is up gets through untouched). A gate that never
// comes down is no hazard; one that never leaves room is no fair passage.
#include "gameplay/CircleMovement.h"
#include "gameplay/GameManager.h"
#include "gameplay/MovementView.h"
#include "gameplay/MovingWiresView.h"
#include "persistence/ProgressSystem.h"
#include "platform/GameObject.h"
#include "platform/InputTimeline.h"
#include "platform/SceneManager.h"
#include "support/ReplayRun.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

namespace {

constexpr int64_t START_EVERY = 30;
// Long enough for the slowest gate of the level to go once round.
constexpr int64_t GATE_CYCLE = 60 * 7;
constexpr float GROUND_TOP = 2;

class Level12Gates : public ::testing::TestWithParam<const char*> {
  protected:
    void SetUp() override {
        run = std::make_unique<ReplayRun>();
        ReplayRun::SaveAtLevel(12);
        while (run->frame() < ReplayRun::MAIN_MENU_FRAME + 60 * 20 && !Started())
            Frame();
        ASSERT_TRUE(Started()) << "the level never started";
        gate = SceneManager::Instance().Find(GetParam());
        ASSERT_NE(gate, nullptr) << GetParam();
        startHealth = Health();
    }
    void TearDown() override { run.reset(); }

    static bool Started() {
        return SceneManager::Instance().activeSceneName() == "Gameplay12" && GameManager::Instance &&
               GameManager::Instance->isGameStarted;
    }
    // One frame, with `press` going down in it.
    void Frame(const char* press = nullptr) {
        run->Frame([&](int64_t frame) {
            nlohmann::json keys = nlohmann::json::array();
            if (press) keys.push_back({{"press", press}});
            if (frame == ReplayRun::MAIN_MENU_FRAME + START_EVERY) keys.push_back({{"click", "PlayButton"}});
            if (!Started() && frame % START_EVERY == 0 && SceneManager::Instance().Find("StartButton"))
                keys.push_back({{"click", "StartButton"}});
            for (auto& e : keys)
                e["frame"] = frame;
            std::string error;
            EXPECT_TRUE(input.Parse(nlohmann::json{{"events", keys}}.dump(), error)) << error;
            input.Apply(frame);
        });
    }
    static GameObject& Player() { return *SceneManager::Instance().FindWithTag("Player"); }
    static int32_t Health() { return ProgressSystem::Instance().Health.Get(); }
    void PlaceOnGround(float x) { Player().transform.SetPosition({x, GROUND_TOP + 0.4f, 0}); }

    // The stretch of path the gate sweeps, and where it sits in its cycle.
    float Left() const {
        if (const auto* orbit = gate->GetComponent<CircleMovement>()) return orbit->center.x - orbit->radius;
        return gate->transform.position().x;
    }
    float Right() const {
        if (const auto* orbit = gate->GetComponent<CircleMovement>()) return orbit->center.x + orbit->radius;
        return gate->transform.position().x + gate->GetComponent<MovingWiresView>()->wireLength;
    }
    float Height() const { return gate->transform.position().y; }

    // Frames until `ready` holds, one cycle at most.
    bool WaitFor(const std::function<bool()>& ready) {
        for (int64_t i = 0; i < GATE_CYCLE; ++i) {
            if (ready()) return true;
            Frame();
        }
        return false;
    }

    std::unique_ptr<ReplayRun> run;
    InputTimeline input;
    GameObject* gate = nullptr;
    int32_t startHealth = 0;
};

TEST_P(Level12Gates, CloseOnAnElectronWaitingInside) {
    // Under the middle of a current; under the centre of an orbit, where its lowest point passes.
    PlaceOnGround((Left() + Right()) / 2);
    bool hit = false;
    for (int64_t i = 0; i < GATE_CYCLE && !hit; ++i) {
        Frame();
        hit = Health() < startHealth;
    }
    EXPECT_TRUE(hit) << GetParam() << " never came down to the path";
}

TEST_P(Level12Gates, OpenForARunStartedWhileTheyAreUp) {
    // The run starts when the gate has just gone up past the Electron's head: a current on its way up,
    // a plug at the top of its turn.
    const auto* circle = gate->GetComponent<CircleMovement>();
    const bool orbit = circle != nullptr;
    PlaceOnGround(Left() - (orbit ? 0.8f : 1.0f) - 0.35f);
    const float top = circle ? circle->center.y + circle->radius * 0.95f : 0.0f;
    float last = Height();
    ASSERT_TRUE(WaitFor([&] {
        const float now = Height();
        const bool ready = orbit ? now < last && last > top : now > last && now > 3.6f && last <= 3.6f;
        last = now;
        return ready;
    })) << GetParam()
        << " never went up";
    ASSERT_EQ(Health(), startHealth) << "hit while waiting outside " << GetParam();
    Frame("RightArrow");
    bool through = false;
    for (int64_t i = 0; i < GATE_CYCLE && !through; ++i) {
        Frame();
        through = Player().transform.position().x > Right() + 1.2f;
    }
    EXPECT_TRUE(through) << "the run never got past " << GetParam();
    EXPECT_EQ(Health(), startHealth) << GetParam() << " hit a run started while it was up";
}

INSTANTIATE_TEST_SUITE_P(Level12, Level12Gates,
                         ::testing::Values("Current B", "Current D1", "Current D2", "Current F", "Current G",
                                           "Orbit B", "Orbit C1", "Orbit C2", "Orbit E", "Orbit F",
                                           "Orbit G"),
                         [](const auto& info) {
                             std::string name = info.param;
                             name.erase(std::remove(name.begin(), name.end(), ' '), name.end());
                             return name;
                         });

} // namespace
