/*
 * Builds the real Player template in a headless scene, checks the components and settings it
 * brings, fires one bullet, and then draws a frame to see that the player is visible. The fixture
 * points the asset root at the build's assets directory, so "Player" and "BulletPlayer" resolve by
 * name. Order matters: the player exists first, two frames then run its start work, and Fire comes
 * after that, because firePoint is checked as ready at that point.
 */
#include "BuildSettings.h"
#include "gameplay/BulletController.h"
#include "gameplay/FireController.h"
#include "gameplay/FrizzeView.h"
#include "gameplay/PlayerController.h"
#include "gameplay/PlayerTeleportController.h"
#include "platform/Animator.h"
#include "platform/Rigidbody2D.h"
#include "platform/SpriteRenderer.h"
#include "unit/platform/RenderTestSupport.h"

namespace {

// The real player and bullet templates, drawn headless in a small scene.
class PlayerTemplateTest : public RenderFixture {
  protected:
    void SetUp() override {
        RenderFixture::SetUp();
        Assets::SetRoot(ZORVANTIS_ASSETS_DIR);
        camera->backgroundColor = {0.02f, 0.05f, 0.07f, 1};
    }
};

TEST_F(PlayerTemplateTest, TheElectronIsBuiltFromItsTemplateAndDrawn) {
    SceneManager& scenes = SceneManager::Instance();
    GameObject* floor = scenes.CreateObject("Floor");
    floor->transform.SetPosition({0, -2.5f, 0});
    auto* tile = floor->AddComponent<SpriteRenderer>();
    tile->sprite = "ground_tile";
    tile->size = {16, 1};
    GameObject* player = scenes.Instantiate("Player", {-1, -1.45f, 0});
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->tag, "Player");
    for (bool present :
         {player->GetComponent<Rigidbody2D>() != nullptr, player->GetComponent<Animator>() != nullptr,
          player->GetComponent<PlayerController>() != nullptr,
          player->GetComponent<PlayerTeleportController>() != nullptr,
          player->GetComponent<FrizzeView>() != nullptr})
        EXPECT_TRUE(present);
    auto* launcher = player->GetComponent<FireController>();
    ASSERT_NE(launcher, nullptr);
    EXPECT_EQ(launcher->bulletTemplate, "BulletPlayer");
    EXPECT_FLOAT_EQ(player->GetComponent<PlayerController>()->speed, 5);
    // The singleton, the fire point and the hidden effect are checked after these frames, not
    // straight after Instantiate, because they depend on start-time work.
    StepFrames(2);
    EXPECT_EQ(PlayerController::Instance.get(), player->GetComponent<PlayerController>());
    ASSERT_TRUE(launcher->firePoint);
    EXPECT_FALSE(scenes.Find("super-weapon-vfx2000")); // prepared and hidden at the start step

    launcher->Fire();
    GameObject* bullet = scenes.FindWithTag("BulletPlayer");
    ASSERT_NE(bullet, nullptr);
    ASSERT_NE(bullet->GetComponent<BulletController>(), nullptr);
    EXPECT_EQ(bullet->GetComponent<BulletController>()->emmiter.get(), player);
    // No frame has run since Fire, so the speed must already be set when Fire returns.
    EXPECT_FLOAT_EQ(bullet->GetComponent<Rigidbody2D>()->velocity().x, 10);
    StepFrames(6);

    const auto frame = DrawFrame();
    EXPECT_TRUE(renderer.SaveScreenshot(std::string(ZORVANTIS_TEST_BINARY_DIR) + "/player_scene.png"));
    // The Electron's glow at its centre stands out from the dark background.
    const Vec2 at = camera->WorldToScreen({player->transform.position().x, player->transform.position().y},
                                          renderer.width(), renderer.height());
    const uint32_t p = At(frame, static_cast<int>(at.x), static_cast<int>(at.y));
    // The background's channels add up to 0.14, about 36 of 765 with eight bits each, so a pixel
    // that shows just the background stays well below 150.
    EXPECT_GT(Red(p) + Green(p) + Blue(p), 150);
}

} // namespace
