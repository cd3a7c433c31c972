// The trips and levels pass panels drawn headless at 1280x720, written to screenshots/ to look at.
#include "persistence/ProgressSystem.h"
#include "platform/RectTransform.h"
#include "support/HeadlessScreenshots.h"
#include "support/RealSceneFixture.h"
#include "unit/rewards/TripsSceneSupport.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <vector>

namespace {

class RewardsPanelsLook : public RealSceneFixture {
  protected:
    void SetUp() override {
        RealSceneFixture::SetUp();
        // A skip here leaves out the test body but not TearDown, which is why TearDown asks
        // whether the shots are open before closing them.
        if (!shots.Open("rewards panels")) GTEST_SKIP() << "no headless renderer";
    }
    void TearDown() override {
        if (shots.IsOpen()) shots.Close();
        RealSceneFixture::TearDown();
    }
    // Lets the slide-in finish.
    void Settle() {
        for (int i = 0; i < 90; ++i)
            Frame();
    }
    // The mean brightness (0 to 255) of a block of the frame around screen pixel (x, y).
    static double Brightness(const std::vector<uint32_t>& pixels, int x, int y, int half = 6) {
        double sum = 0;
        int n = 0;
        // The block has 2 * half + 1 pixels a side: 13 x 13 = 169 for the default 6, 49 for 3.
        // Nothing clips it, so it must lie wholly inside the frame.
        for (int yy = y - half; yy <= y + half; ++yy)
            for (int xx = x - half; xx <= x + half; ++xx) {
                // Pixels lie row by row, 1280 to a row, so (2, 1) is at index 1282. The index
                // holds only for frames of that width.
                const uint32_t p = pixels[static_cast<size_t>(yy * 1280 + xx)];
                sum += ((p >> 16) & 0xff) + ((p >> 8) & 0xff) + (p & 0xff);
                ++n;
            }
        // Three colour bytes were added for each pixel, so white gives 765n / 3n = 255. The top
        // byte of the pixel is left out.
        return sum / (3.0 * n);
    }
    static Vec2 Centre(const std::string& name) {
        // The object and its RectTransform must exist, as neither is checked here.
        const ScreenRect r =
            SceneManager::Instance().Find(name, true)->GetComponent<RectTransform>()->ScreenRectangle();
        return {r.x + r.w / 2, r.y + r.h / 2};
    }
    HeadlessScreenshots shots;
};

TEST_F(RewardsPanelsLook, TheTripsPanelWithAPlanBeingChosen) {
    // Set before Build makes the manager. Its destructor puts the former switch back when the test
    // ends, even after a failed ASSERT.
    TripsSwitch on(true);
    TripsScene trips;
    trips.Build();
    Frame();
    TripsScene::PressTrip(0);
    // Trips count from 0 but cells from 1, so TripCell1 and TripCell3 are now chosen and TripCell2
    // is left free for the comparison below.
    TripsScene::PressTrip(2);
    Settle();
    ASSERT_TRUE(shots.Shot("trips_panel.png"));
    // The whole panel lies on the screen.
    const ScreenRect panel = trips.panel->GetComponent<RectTransform>()->ScreenRectangle();
    EXPECT_GE(panel.x, 0);
    EXPECT_GE(panel.y, 0);
    EXPECT_LE(panel.x + panel.w, 1280);
    EXPECT_LE(panel.y + panel.h, 720);
    // A chosen card is drawn darker than one left out.
    const auto pixels = shots.Pixels();
    const Vec2 chosen = Centre("TripCell1"), free = Centre("TripCell2");
    // Both cards are sampled at the same offset from their centres, so the same part of each card
    // is compared.
    EXPECT_LT(Brightness(pixels, static_cast<int>(chosen.x) - 100, static_cast<int>(chosen.y) + 45),
              Brightness(pixels, static_cast<int>(free.x) - 100, static_cast<int>(free.y) + 45));
}

TEST_F(RewardsPanelsLook, TheTripsPanelReopenedDuringAPlanWithOneTripComplete) {
    TripsSwitch on(true);
    TripsScene trips;
    trips.Build();
    Frame();
    TripsScene::PressTrip(0);
    TripsScene::PressTrip(3);
    TripsScene::Press("StartTripButton");
    // Only trip 0 of the chosen 0 and 3 is passed, so the plan is still running when the panel is
    // shown again.
    trips.manager->SetPassedAdventure(trips.checkpoints[0]);
    trips.manager->ShowAdventuresMenuContainer();
    Settle();
    ASSERT_TRUE(shots.Shot("trips_panel_running.png"));
    EXPECT_TRUE(SceneManager::Instance().Find("HideAdventureButton")) << "HIDE in place of START";
    EXPECT_FALSE(SceneManager::Instance().Find("StartTripButton"));
}

TEST_F(RewardsPanelsLook, TheLevelsPassOnLevelFive) {
    // The level is set before the container is created, so that the container finds level 5 from
    // its first frame.
    ProgressSystem::Instance().Level.Set(5);
    GameObject* canvasObject = SceneManager::Instance().CreateObject("RewardsCanvas");
    auto* c = canvasObject->AddComponent<Canvas>();
    // The frame is 1280x720, so width and height both give a scale of 2/3 and the weight between
    // them does not change the layout.
    c->referenceResolution = {1920, 1080};
    c->matchWidthOrHeight = 0.5f;
    SceneManager::Instance().Instantiate("LevelsPassContainer", {}, {}, &canvasObject->transform);
    Settle();
    ASSERT_TRUE(shots.Shot("levels_pass_panel.png"));
    // The lock's cyan keyhole shows over level 5 and not over level 4.
    const auto pixels = shots.Pixels();
    const Vec2 passed = Centre("LevelCell4"), locked = Centre("LevelCell5");
    // A half size of 3 keeps the sample to 7 x 7 pixels, small enough for a detail like the
    // keyhole that a wider mean would blur.
    EXPECT_GT(Brightness(pixels, static_cast<int>(locked.x), static_cast<int>(locked.y) - 10, 3),
              Brightness(pixels, static_cast<int>(passed.x), static_cast<int>(passed.y) - 10, 3));
}

} // namespace
