// Trips switched on in the real level 1: the Electron running through a chosen checkpoint completes
// its trip, and the countdown reads over the level's HUD.
#include "gameplay/GameManager.h"
#include "gameplay/PauseController.h"
#include "gameplay/PlayerController.h"
#include "persistence/ProgressSystem.h"
#include "support/HeadlessScreenshots.h"
#include "support/RealSceneFixture.h"
#include "unit/rewards/TripsSceneSupport.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

class TripsInLevelTest : public RealSceneFixture {
  protected:
    void TearDown() override {
        if (shots.IsOpen()) shots.Close();
        RealSceneFixture::TearDown();
    }
    HeadlessScreenshots shots;
    TripsSwitch on{true};
    TripsScene trips;
};

TEST_F(TripsInLevelTest, TheElectronCompletesAChosenTripInLevelOne) {
    if (!shots.Open("trips in level 1")) GTEST_SKIP() << "no headless renderer";
    Open("Gameplay");
    ASSERT_TRUE(GameManager::Instance);
    trips.Build();
    GameObject* player = SceneManager::Instance().FindWithTag(TagsEnum::PLAYER);
    ASSERT_NE(player, nullptr);
    const Vec3 start = player->transform.position();
    // The two chosen trips' beacons a few steps ahead of the Electron.
    trips.checkpoints[0]->transform.SetPosition({start.x + 3, start.y + 0.4f, 0});
    trips.checkpoints[1]->transform.SetPosition({start.x + 7, start.y + 0.4f, 0});
    std::vector<bool> outcomes;
    trips.manager->OnPlanFinished.Subscribe([&](bool won) { outcomes.push_back(won); });
    Frame();
    GameManager::Instance->GameLevelStart();
    TripsScene::PressTrip(0);
    TripsScene::PressTrip(1);
    TripsScene::Press("StartTripButton");
    StepFrames(150);
    EXPECT_EQ(ProgressSystem::Instance().Time.Get(), 72);
    ASSERT_TRUE(shots.Shot("trips_in_level.png"));
    GameObject* countdown = SceneManager::Instance().Find(AdventureManager::COUNTDOWN_NAME, true);
    EXPECT_TRUE(countdown->activeSelf());

    // The level's pause stops the countdown, and its panel gets the top of the screen.
    ASSERT_TRUE(PauseController::Instance);
    PauseController::Instance->SetPause(true);
    StepFrames(600);
    EXPECT_EQ(ProgressSystem::Instance().Time.Get(), 72);
    EXPECT_FALSE(countdown->activeSelf());
    PauseController::Instance->SetPause(false);
    StepFrames(1);
    EXPECT_TRUE(countdown->activeSelf());

    player->transform.SetPosition(trips.checkpoints[0]->transform.position());
    StepFrames(3);
    EXPECT_EQ(ProgressSystem::Instance().Checkpoint.Get(), 1) << "one trip of two complete";
    EXPECT_TRUE(outcomes.empty());
    player->transform.SetPosition(trips.checkpoints[1]->transform.position());
    StepFrames(3);
    EXPECT_EQ(outcomes, std::vector<bool>{true});
}

} // namespace
