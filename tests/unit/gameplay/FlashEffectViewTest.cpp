/*
 * Watches the scene's shared flash sprite frame by frame while flash hazards drive it. Watch turns
 * the sprite's on/off state into a list of start frames and a total of lit frames, and the tests
 * compare those with the expected rhythm. The last test removes the sprite and checks that the
 * hazard reports its absence once.
 */
#include "unit/gameplay/HazardTestSupport.h"

#include <gtest/gtest.h>

namespace {

class FlashEffectViewTest : public HazardFixture {
  protected:
    // Frames on which the flash turns on, and how many frames it stays on in all.
    std::pair<std::vector<int>, int> Watch(int frames) {
        std::vector<int> starts;
        int shown = 0;
        bool was = false; // the sprite starts shown until the views hide it
        for (int f = 1; f <= frames; ++f) {
            StepFrames(1);
            const bool now = flash->enabled();
            // Only the change from off to on is a start, so a flash lit for twelve frames adds one
            // entry here but twelve to shown.
            if (now && !was) starts.push_back(f);
            shown += now ? 1 : 0;
            was = now;
        }
        return {starts, shown};
    }
};

TEST_F(FlashEffectViewTest, APlayerWhoStaysNearSeesAFifthOfASecondFlashEveryTwoSeconds) {
    MakePlayer({2, 2, 0});
    MakeHazard(Kind::Flash);
    const auto [starts, shown] = Watch(300);
    ASSERT_EQ(starts.size(), 3u);
    EXPECT_NEAR(starts[1] - starts[0], 120, 1);
    EXPECT_NEAR(starts[2] - starts[1], 120, 1);
    EXPECT_NEAR(shown, 3 * 12, 3);
}

TEST_F(FlashEffectViewTest, TheSharedFlashStartsHiddenAndStaysSoWhileThePlayerIsAway) {
    MakePlayer({30, 0, 0});
    MakeHazard(Kind::Flash);
    // The player at x = 30 is 30 and 40 units from the two hazards.
    MakeHazard(Kind::Flash, {-10, 0, 0});
    // No frame has run yet, so nothing has hidden the sprite.
    EXPECT_TRUE(flash->enabled());
    const auto [starts, shown] = Watch(200);
    EXPECT_TRUE(starts.empty());
    EXPECT_EQ(shown, 0);
}

TEST_F(FlashEffectViewTest, WithoutTheFlashSpriteItSaysWhatIsMissing) {
    SceneManager::Instance().Destroy(flash->gameObject());
    StepFrames(1);
    MakePlayer({1, 0, 0});
    MakeHazard(Kind::Flash);
    StepFrames(10);
    EXPECT_EQ(
        Count(log->Errors(), "FlashEffectView needs a \"LightFlash\" object with a sprite in the scene"), 1);
}

} // namespace
