/*
 * Plays the start of a real boss fight and then draws it. Setup writes the progress first and
 * loads the scene afterwards, so the scene's objects find level 13 with its boss unbeaten when
 * they start. The test presses start, runs almost four seconds of frames, checks bullets, health
 * and errors, and saves a picture.
 */
#include "BuildSettings.h"
#include "foundation/SceneSystem.h"
#include "gameplay/BulletHellMovementView.h"
#include "gameplay/GameManager.h"
#include "gameplay/SuperBossController.h"
#include "persistence/ProgressSystem.h"
#include "platform/Application.h"
#include "platform/Assets.h"
#include "platform/RenderPass.h"
#include "platform/Renderer.h"
#include "platform/UIImage.h"
#include "support/EngineFixture.h"
#include "support/FreshSaveStore.h"
#include "support/LogCapture.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

// The real boss scene of level 13, started as the start button starts it, drawn headless.
class BossSceneTest : public EngineFixture {
  protected:
    void SetUp() override {
        Application::SetMode(Application::Mode::Headless);
        EngineFixture::SetUp();
        Assets::SetRoot(ZORVANTIS_ASSETS_DIR);
        store = std::make_unique<FreshSaveStore>();
        log = std::make_unique<LogCapture>();
        SceneSystem::Instance().ResetForTests();
        ProgressSystem::Instance().Level.Set(13);
        // The negative of the level marks its boss as still to be beaten.
        ProgressSystem::Instance().SuperBossLevel.Set(-13);
        SceneSystem::Instance().SetScene("GameplaySuperBoss");
        // SetScene only queues the load; this carries it out at once, so the first stepped frame
        // already runs in the boss scene.
        SceneManager::Instance().ProcessPendingLoad();
    }
    void TearDown() override {
        // The scene goes first, while the store and the log still exist for whatever its objects
        // do as they are destroyed.
        SceneManager::Instance().Reset();
        SceneSystem::Instance().ResetForTests();
        log.reset();
        store.reset();
        Application::SetMode(Application::Mode::Windowed);
        EngineFixture::TearDown();
    }
    static int FanBullets() {
        int n = 0;
        // The tag alone is not enough: only objects that also have the fan movement are counted.
        for (GameObject* o : SceneManager::Instance().FindAllWithTag("BulletBoss"))
            n += o->GetComponent<BulletHellMovementView>() ? 1 : 0;
        return n;
    }
    std::unique_ptr<FreshSaveStore> store;
    std::unique_ptr<LogCapture> log;
};

TEST_F(BossSceneTest, TheFightStartsWithTheButtonAndFillsTheArenaWithFans) {
    StepFrames(5);
    auto* boss = SceneManager::Instance().FindComponent<SuperBossController>();
    ASSERT_NE(boss, nullptr);
    ASSERT_NE(GameManager::Instance.get(), nullptr);
    EXPECT_EQ(FanBullets(), 0);
    EXPECT_TRUE(boss->bossHealth);
    EXPECT_TRUE(boss->player);
    GameManager::Instance->GameLevelStart();
    EXPECT_EQ(GameManager::Instance->currentFlashesCount, 100);
    const int32_t health = ProgressSystem::Instance().Health.Get();
    StepFrames(235);
    // Three waves of five; a fan that reaches the Electron standing in the arena is spent on it.
    const int32_t hits = health - ProgressSystem::Instance().Health.Get();
    // Each hit removes one bullet and costs one health, so bullets left plus health lost gives
    // those fired. 235 frames are about 3.9 s, less than a bullet's five seconds, so none has
    // expired.
    EXPECT_GE(FanBullets() + hits, 3 * 5);
    EXPECT_NEAR(boss->moveSpeed, 2.3f, 1e-5f);
    EXPECT_TRUE(boss->gameObject().activeInHierarchy());
    EXPECT_TRUE(log->Errors().empty()) << (log->Errors().empty() ? "" : log->Errors().front());

    Renderer renderer;
    ASSERT_TRUE(renderer.Init(Application::Mode::Headless, 1280, 720, "boss"));
    RenderPass::Draw(renderer);
    const auto dir = std::filesystem::path(ZORVANTIS_TEST_BINARY_DIR) / "screenshots";
    std::filesystem::create_directories(dir);
    // Only the saving is checked; the content of the picture is left for a person to look at.
    EXPECT_TRUE(renderer.SaveScreenshot((dir / "boss_fight.png").string()));
    renderer.Shutdown();
}

} // namespace
