// Every designed level as the player meets it: long, with its flashes, hearts, chest at the end, a
// pit that costs a life and the hazards of its component; and every flash within reach of the
// Electron's real jump from something it can stand on.
#include "BuildSettings.h"
#include "foundation/SceneSystem.h"
#include "foundation/ScenesEnum.h"
#include "platform/Assets.h"
#include "platform/SceneManager.h"
#include "support/BuiltLevels.h"
#include "support/FreshSaveStore.h"
#include "support/LevelLayout.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>

namespace {

class LevelLayouts : public ::testing::TestWithParam<int> {
  protected:
    void SetUp() override {
        Assets::SetRoot(ZORVANTIS_ASSETS_DIR);
        store = std::make_unique<FreshSaveStore>();
        SceneManager::Instance().Reset();
        SceneSystem::Instance().ResetForTests();
        SceneSystem::Instance().SetScene(
            std::string(ScenesEnum::gameplayScenes.at(static_cast<size_t>(GetParam() - 1))));
        SceneManager::Instance().ProcessPendingLoad();
    }
    void TearDown() override {
        SceneManager::Instance().Reset();
        SceneSystem::Instance().ResetForTests();
        store.reset();
    }
    static int CountTag(const std::string& tag) {
        return static_cast<int>(SceneManager::Instance().FindAllWithTag(tag).size());
    }
    std::unique_ptr<FreshSaveStore> store;
};

TEST_P(LevelLayouts, KeepTheirPromises) {
    const auto coins = SceneManager::Instance().FindAllWithTag("Coin");
    EXPECT_GE(coins.size(), 25u);
    EXPECT_GE(CountTag("Health"), 1);
    EXPECT_EQ(CountTag("Chest"), 1);
    EXPECT_EQ(CountTag("Player"), 1);
    const auto surfaces = LevelLayout::Surfaces();
    ASSERT_FALSE(surfaces.empty());
    float minX = 1e9f, maxX = -1e9f;
    for (const auto& s : surfaces) {
        minX = std::min(minX, s.left);
        maxX = std::max(maxX, s.right);
    }
    EXPECT_GE(maxX - minX, 150.0f);
    // The chest stands at the end.
    if (GameObject* chest = SceneManager::Instance().FindWithTag("Chest")) {
        for (GameObject* coin : coins)
            EXPECT_LT(coin->transform.position().x, chest->transform.position().x) << coin->name;
    }
    // A gap whose fall costs a life: some stretch of the route has nothing below it.
    bool hasPit = false;
    for (float x = minX + 1; x < maxX - 1 && !hasPit; x += 0.5f) {
        bool covered = false;
        for (const auto& s : surfaces)
            covered |= x >= s.left && x <= s.right && s.top < 12;
        hasPit |= !covered;
    }
    EXPECT_TRUE(hasPit);
    for (const BuiltLevel& built : BuiltLevels()) {
        if (built.level != GetParam()) continue;
        for (const std::string& hazard : built.hazards)
            EXPECT_GT(LevelLayout::CountComponent(hazard), 0) << hazard;
    }
}

TEST_P(LevelLayouts, EveryFlashIsWithinJumpReach) {
    ASSERT_GT(LevelLayout::JumpHeight(), 1.8f)
        << "the layouts' steps rise 1.5 units and assume jumps of at least 1.8";
    for (const std::string& flash : LevelLayout::FlashesOutOfReach())
        ADD_FAILURE() << flash << " is out of reach";
}

INSTANTIATE_TEST_SUITE_P(Designed, LevelLayouts, ::testing::ValuesIn(DesignedLevels()),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Level" + std::to_string(info.param);
                         });

} // namespace
