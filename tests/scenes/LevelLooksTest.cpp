// How the real level scenes look wherever the camera goes and on every screen shape: the background
// covers the whole view, and the HUD's counters, bar and buttons keep clear of each other.
#include "platform/Application.h"
#include "platform/Camera2D.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/SceneManager.h"
#include "platform/SpriteRenderer.h"
#include "support/HeadlessScreenshots.h"
#include "support/ReplayRun.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

struct ScreenShape {
    int width, height;
};
// From 4:3 to 21:9, with the 900x700 window where the counters once ran into the flash bar.
const ScreenShape SHAPES[] = {{1024, 768}, {900, 700}, {1280, 720}, {2520, 1080}};

// Every test starts from a fresh process state (the API address a closed port, no requests in
// flight); the screen size is the one thing these tests change.
class LevelLooks : public ::testing::Test {
  protected:
    void TearDown() override { Application::SetScreenSize(1280, 720); }
};

// True when every point of the camera's view on a screen of this shape lies on a tile of the layer.
bool LayerCovers(GameObject& layer, const Camera2D& camera, ScreenShape shape, std::string& hole) {
    const Vec3 c = camera.transform().position();
    const float h = camera.visibleHeight,
                w = h * static_cast<float>(shape.width) / static_cast<float>(shape.height);
    constexpr int STEPS = 24;
    for (int i = 0; i <= STEPS; ++i)
        for (int j = 0; j <= STEPS; ++j) {
            const float x = c.x - w / 2 + w * static_cast<float>(i) / STEPS;
            const float y = c.y - h / 2 + h * static_cast<float>(j) / STEPS;
            bool covered = false;
            for (Transform* tile : layer.transform.children()) {
                const Vec3 p = tile->position();
                const Vec2 size = tile->gameObject().GetComponent<SpriteRenderer>()->size;
                covered |= std::abs(x - p.x) <= size.x / 2 && std::abs(y - p.y) <= size.y / 2;
            }
            if (!covered) {
                hole = "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
                return false;
            }
        }
    return true;
}

TEST_F(LevelLooks, TheBackgroundCoversTheViewWhereverTheCameraGoes) {
    struct Case {
        const char* scene;
        std::vector<Vec3> playerAt; // the far corners of where the player (and so the camera) can be
    };
    const Case cases[] = {
        {"Gameplay", {{3, 3, 0}, {3, 26, 0}, {90, 24, 0}, {172, 26, 0}, {172, -14.9f, 0}, {40, -14.9f, 0}}},
        {"GameplaySuperBoss", {{12, 9.2f, 0}, {2, 30, 0}, {40, 30, 0}, {40, -14.9f, 0}, {2, -14.9f, 0}}},
    };
    for (const Case& c : cases) {
        ReplayRun run(c.scene, 0);
        run.Frame(nullptr);
        GameObject* player = SceneManager::Instance().FindWithTag("Player");
        GameObject* far = SceneManager::Instance().Find("Parallax3");
        ASSERT_TRUE(player && far) << c.scene;
        for (const Vec3& at : c.playerAt) {
            player->transform.SetPosition(at);
            run.Frame(nullptr);
            const Camera2D* camera = Camera2D::main();
            ASSERT_NE(camera, nullptr);
            for (ScreenShape shape : SHAPES) {
                std::string hole;
                EXPECT_TRUE(LayerCovers(*far, *camera, shape, hole))
                    << c.scene << " with the player at (" << at.x << ", " << at.y << ") on " << shape.width
                    << "x" << shape.height << ": nothing drawn at " << hole;
            }
        }
    }
}

TEST_F(LevelLooks, HudPiecesKeepClearOfEachOtherFromFourThirdsToTwentyOneNinths) {
    ReplayRun run("Gameplay", 0);
    run.Frame(nullptr);
    const std::vector<std::string> pieces = {
        "HealthIcon",       "HealthText",      "ScoreIcon",   "ScoreText",
        "SuperWeaponIcon2", "SuperWeaponText", "CoinIcon",    "CountLeftFlashesFrame",
        "PauseButton",      "TargetInfo",      "Instruction", "WeaponIndicator"};
    for (ScreenShape shape : SHAPES) {
        Application::SetScreenSize(shape.width, shape.height);
        std::vector<ScreenRect> rects;
        for (const std::string& name : pieces) {
            GameObject* o = SceneManager::Instance().Find(name);
            ASSERT_NE(o, nullptr) << name;
            const ScreenRect r = o->GetComponent<RectTransform>()->ScreenRectangle();
            EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.w <= static_cast<float>(shape.width) &&
                        r.y + r.h <= static_cast<float>(shape.height))
                << name << " leaves the " << shape.width << "x" << shape.height << " screen";
            rects.push_back(r);
        }
        for (size_t i = 0; i < rects.size(); ++i)
            for (size_t j = i + 1; j < rects.size(); ++j) {
                const ScreenRect &a = rects[i], &b = rects[j];
                const bool apart =
                    a.x + a.w <= b.x || b.x + b.w <= a.x || a.y + a.h <= b.y || b.y + b.h <= a.y;
                EXPECT_TRUE(apart) << pieces[i] << " and " << pieces[j] << " overlap on " << shape.width
                                   << "x" << shape.height;
            }
    }
}

TEST_F(LevelLooks, TheElectronStandsOnTheGroundAsItIsDrawn) {
    HeadlessScreenshots screens;
    if (!screens.Open("electron-on-the-ground")) GTEST_SKIP() << "no offscreen renderer";
    {
        ReplayRun run("Gameplay", 0);
        for (int i = 0; i < 90; ++i)
            run.Frame(nullptr); // it drops from its start point onto the ground
        GameObject* player = SceneManager::Instance().FindWithTag("Player");
        ASSERT_NE(player, nullptr);
        // Only the Electron on the camera's plain background.
        for (GameObject* root : SceneManager::Instance().active().RootObjects())
            if (root != player && root->name != "Main Camera") root->SetActive(false);
        if (Transform* vfx = player->transform.Find("VfxPlayer")) vfx->gameObject().SetActive(false);
        const std::vector<uint32_t> pixels = screens.Pixels();
        const Camera2D* camera = Camera2D::main();
        ASSERT_NE(camera, nullptr);
        constexpr int W = 1280, H = 720;
        const Vec3 p = player->transform.position();
        const Vec2 centre = camera->WorldToScreen({p.x, p.y}, W, H);
        // The first stretch of level 1's ground has its top at y = 2.
        const int groundRow = static_cast<int>(std::lround(camera->WorldToScreen({p.x, 2.0f}, W, H).y));
        const uint32_t background = pixels[0];
        auto drawn = [&](uint32_t px) {
            int most = 0;
            for (int shift : {0, 8, 16})
                most = std::max(most, std::abs(static_cast<int>((px >> shift) & 0xff) -
                                               static_cast<int>((background >> shift) & 0xff)));
            return most > 80; // the feet's outline, not the faint glow around the Electron
        };
        int feetRow = -1;
        for (int y = static_cast<int>(centre.y); y < H; ++y)
            for (int x = static_cast<int>(centre.x) - 40; x <= static_cast<int>(centre.x) + 40; ++x)
                if (x >= 0 && x < W && drawn(pixels[static_cast<size_t>(y) * W + static_cast<size_t>(x)]))
                    feetRow = y;
        ASSERT_GT(feetRow, 0);
        EXPECT_LE(std::abs(feetRow - groundRow), 2)
            << "the feet end at row " << feetRow << ", the ground starts at row " << groundRow;
    }
    screens.Close();
}

} // namespace
