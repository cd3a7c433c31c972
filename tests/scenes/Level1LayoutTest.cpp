// Level 1 as the player meets it: the props its layout promises (the reach of every flash is checked
// for all levels alike in LevelLayoutsTest); and headless screenshots of the target panel, the middle of the
// level and the chest alert.
#include "BuildSettings.h"
#include "foundation/SceneSystem.h"
#include "gameplay/GameManager.h"
#include "persistence/ProgressSystem.h"
#include "platform/Application.h"
#include "support/EngineFixture.h"
#include "support/FreshSaveStore.h"
#include "support/HeadlessScreenshots.h"
#include "support/LevelLayout.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

class Level1 : public EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Assets::SetRoot(ZORVANTIS_ASSETS_DIR);
        store = std::make_unique<FreshSaveStore>();
        SceneSystem::Instance().ResetForTests();
        SceneSystem::Instance().SetScene("Gameplay");
        SceneManager::Instance().ProcessPendingLoad();
    }
    void TearDown() override {
        SceneManager::Instance().Reset();
        SceneSystem::Instance().ResetForTests();
        store.reset();
        EngineFixture::TearDown();
    }
    static int CountTag(const std::string& tag) {
        return static_cast<int>(SceneManager::Instance().FindAllWithTag(tag).size());
    }
    std::unique_ptr<FreshSaveStore> store;
};

TEST_F(Level1, LayoutKeepsItsPromises) {
    const auto coins = SceneManager::Instance().FindAllWithTag("Coin");
    EXPECT_GE(coins.size(), 25u);
    EXPECT_EQ(CountTag("Health"), 2);
    EXPECT_GE(CountTag("Enemy"), 4);
    EXPECT_EQ(CountTag("InvisiblePlatform"), 1);
    EXPECT_EQ(CountTag("SecretWall"), 1);
    EXPECT_EQ(CountTag("Teleport"), 2);
    EXPECT_EQ(CountTag("Chest"), 1);
    EXPECT_GE(CountTag("Platform"), 1);
    float minX = 1e9f, maxX = -1e9f;
    for (const auto& s : LevelLayout::Surfaces()) {
        minX = std::min(minX, s.left);
        maxX = std::max(maxX, s.right);
    }
    EXPECT_GE(maxX - minX, 150.0f);
    // The chest stands at the end.
    const float chestX = SceneManager::Instance().FindWithTag("Chest")->transform.position().x;
    for (GameObject* coin : coins)
        EXPECT_LT(coin->transform.position().x, chestX);
    // A gap whose fall costs a life: some stretch of the route has nothing below it.
    auto surfaces = LevelLayout::Surfaces();
    std::sort(surfaces.begin(), surfaces.end(), [](auto& a, auto& b) { return a.left < b.left; });
    bool hasPit = false;
    for (float x = minX + 1; x < maxX - 1; x += 0.5f) {
        bool covered = false;
        for (const auto& s : surfaces)
            covered |= x >= s.left && x <= s.right && s.top < 12;
        hasPit |= !covered;
    }
    EXPECT_TRUE(hasPit);
}

// Headless screenshots; written to the build folder for people to look at.
class Level1Screens : public Level1 {
  protected:
    void SetUp() override {
        Application::SetMode(Application::Mode::Headless);
        Level1::SetUp();
        ASSERT_TRUE(screens.Open("level1"));
    }
    void TearDown() override {
        screens.Close();
        Level1::TearDown();
    }
    void Shot(const std::string& name) { ASSERT_TRUE(screens.Shot(name)); }
    HeadlessScreenshots screens;
};

TEST_F(Level1Screens, TargetPanelMiddleAndChestAlert) {
    StepFrames(10);
    ASSERT_TRUE(SceneManager::Instance().Find("TargetInfo"));
    Shot("level1_target.png");

    GameManager::Instance->GameLevelStart();
    GameObject* player = SceneManager::Instance().FindWithTag("Player");
    player->transform.SetPosition({70, 3, 0});
    StepFrames(30);
    EXPECT_FALSE(SceneManager::Instance().Find("TargetInfo"));
    Shot("level1_middle.png");

    player->transform.SetPosition({166, 3, 0});
    StepFrames(20);
    GameObject* alert = SceneManager::Instance().Find("ChestAlert");
    ASSERT_NE(alert, nullptr);
    EXPECT_TRUE(alert->activeInHierarchy());
    Shot("level1_chest_alert.png");
}

} // namespace
