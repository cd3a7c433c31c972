// The one boss arena serves every level: at scene start the saved level picks the boss's look and the
// colour the background layers take.
#include "BuildSettings.h"
#include "gameplay/ArenaAccentView.h"
#include "persistence/ProgressSystem.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/LineRenderer.h"
#include "platform/SceneManager.h"
#include "platform/SpriteRenderer.h"
#include "support/HeadlessScreenshots.h"
#include "support/LogCapture.h"
#include "support/ReplayRun.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

// These names serve twice: as scene objects holding the background tiles, and as entries in the
// view's own layer list.
const char* const LAYERS[] = {"Parallax1", "Parallax2", "Parallax3"};

// Starts the arena with the save at `level`; the scene's starts run on the first frame.
void EnterArena(ReplayRun& run, int level) {
    // The level must be saved before the first frame, because the starts that run in it read the
    // level to choose the look.
    ProgressSystem::Instance().Level.Set(level);
    run.Frame(nullptr);
}

// Gives an empty list when the layer is missing. Hidden sprites are included, and callers rely on
// the order being the same before and after the starts.
std::vector<SpriteRenderer*> LayerSprites(const char* layer) {
    std::vector<SpriteRenderer*> sprites;
    if (GameObject* o = SceneManager::Instance().Find(layer, true)) o->GetComponentsInChildren(sprites, true);
    return sprites;
}

// The picture sits on a child named "Sprite", not on the tagged boss itself. A missing boss, child
// or renderer gives null.
const SpriteRenderer* BossSprite() {
    GameObject* boss = SceneManager::Instance().FindWithTag("SuperBoss");
    if (!boss) return nullptr;
    Transform* sprite = boss->transform.Find("Sprite");
    return sprite ? sprite->gameObject().GetComponent<SpriteRenderer>() : nullptr;
}

TEST(BossArenaLooks, TheBossAndTheBackgroundTakeTheSavedLevelsLook) {
    std::vector<Color> seen;
    // Level 1 is the first, level 2 has backdrop art of its own and level 13 is the last, so both
    // ways of colouring a layer are covered.
    for (int level : {1, 2, 13}) {
        LogCapture log;
        ReplayRun run("GameplaySuperBoss", 0);
        // The tiles' see-through amounts as the scene made them, before any accent.
        std::vector<float> alphas;
        for (const char* layer : LAYERS)
            for (SpriteRenderer* s : LayerSprites(layer))
                alphas.push_back(s->color.a);
        EnterArena(run, level);
        const SpriteRenderer* boss = BossSprite();
        ASSERT_NE(boss, nullptr) << level;
        // Levels count from 1 and the boss pictures from 0, so level 13 expects "boss_12".
        EXPECT_EQ(boss->sprite, "boss_" + std::to_string(level - 1)) << level;

        GameObject* accentObject = SceneManager::Instance().Find("ArenaAccent");
        ASSERT_NE(accentObject, nullptr);
        const Color* accent = accentObject->GetComponent<ArenaAccentView>()->AccentOf(level);
        ASSERT_NE(accent, nullptr) << level;
        const ArenaAccentView* view = accentObject->GetComponent<ArenaAccentView>();
        // Runs on across all layers without restarting, matching the order in which alphas was
        // filled.
        size_t i = 0;
        for (const char* layer : LAYERS) {
            const std::vector<SpriteRenderer*> sprites = LayerSprites(layer);
            ASSERT_FALSE(sprites.empty()) << layer;
            const auto at = std::find(view->layers.begin(), view->layers.end(), layer);
            ASSERT_NE(at, view->layers.end()) << layer;
            // LayerSpriteOf takes the layer's position in the view's own list, which need not be
            // the order of LAYERS.
            const std::string art =
                view->LayerSpriteOf(level, static_cast<size_t>(at - view->layers.begin()));
            for (SpriteRenderer* s : sprites) {
                const float alpha = alphas[i++];
                // An empty name means the level has no art for this layer: the tiles are tinted
                // with the accent, keeping the see-through amount they started with.
                if (art.empty()) {
                    EXPECT_TRUE(view->LayerColor(*accent, alpha).ApproximatelyEquals(s->color))
                        << layer << " at level " << level;
                    continue;
                }
                // The level's own backdrop, as drawn.
                EXPECT_EQ(s->sprite, art) << layer << " at level " << level;
                // White leaves the art's own colours unchanged, and the tile's original
                // see-through amount must survive the change of picture.
                EXPECT_TRUE((Color{1, 1, 1, alpha}.ApproximatelyEquals(s->color)))
                    << layer << " at level " << level;
            }
        }
        // Level 2 has its own fuse backdrop in every layer; level 1 and 13 keep the arena's, tinted.
        EXPECT_EQ(!view->LayerSpriteOf(level, 0).empty(), level == 2) << level;
        std::vector<LineRenderer*> lines;
        SceneManager::Instance().Find("ArenaGlow")->GetComponentsInChildren(lines);
        ASSERT_GE(lines.size(), 6u) << "the floor and the four ledges";
        for (LineRenderer* line : lines) {
            // The expected colour borrows the line's own alpha, so this compares only red, green
            // and blue; the next check makes sure the line is not fully transparent.
            EXPECT_TRUE((Color{accent->r, accent->g, accent->b, line->startColor.a}.ApproximatelyEquals(
                line->startColor)))
                << level;
            EXPECT_GT(line->startColor.a, 0) << level;
        }
        EXPECT_TRUE(log.Errors().empty()) << level;
        seen.push_back(*accent);
    }
    // Neighbouring levels and the last one each read differently.
    EXPECT_FALSE(seen[0] == seen[1]);
    EXPECT_FALSE(seen[1] == seen[2]);
}

TEST(BossArenaLooks, EveryLevelsBackdropArtExists) {
    ReplayRun run("GameplaySuperBoss", 0);
    const GameObject* accentObject = SceneManager::Instance().Find("ArenaAccent");
    ASSERT_NE(accentObject, nullptr);
    const ArenaAccentView* view = accentObject->GetComponent<ArenaAccentView>();
    // The table has one slot for each pair of level and layer, 39 for three layers. Levels without
    // art keep empty slots, which is why the loop skips them instead of treating them as missing
    // files.
    EXPECT_EQ(view->layerSpritesByLevel.size(), 13 * view->layers.size());
    for (const std::string& art : view->layerSpritesByLevel) {
        if (art.empty()) continue;
        EXPECT_TRUE(std::filesystem::exists(std::string(ZORVANTIS_ASSETS_DIR) + "/sprites/" + art + ".svg"))
            << art;
    }
}

TEST(BossArenaLooks, ALevelWithoutAnAccentKeepsTheScenesColoursAndSaysSo) {
    LogCapture log;
    ReplayRun run("GameplaySuperBoss", 0);
    std::vector<Color> before;
    // Collected before the first frame, while the tiles still have the colours from the scene
    // file.
    for (SpriteRenderer* s : LayerSprites("Parallax1"))
        before.push_back(s->color);
    // Level 14 is one past the last level with an accent.
    EnterArena(run, 14);
    const std::vector<std::string> errors = log.Errors();
    // The message must appear exactly once, not once for each layer or tile.
    EXPECT_EQ(std::count(errors.begin(), errors.end(), "ArenaAccentView has no accent for level:14"), 1);
    const std::vector<SpriteRenderer*> after = LayerSprites("Parallax1");
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < after.size(); ++i)
        EXPECT_EQ(after[i]->color, before[i]);
    // ProgressSystem is shared by the whole process, so the level is put back for the tests that
    // follow.
    ProgressSystem::Instance().Level.Set(1);
}

// Mean colour of the screen's top band, where only the background shows.
Color SkyMean(const std::vector<uint32_t>& pixels) {
    // Averages the first 120 rows of a 1280-pixel-wide frame, 153600 pixels, with red in bits 16
    // to 23, green in 8 to 15 and blue in the lowest byte. Dividing by the pixel count and by 255
    // brings the result to the 0 to 1 range of Color.
    double r = 0, g = 0, b = 0;
    const size_t n = 1280 * 120;
    for (size_t i = 0; i < n && i < pixels.size(); ++i) {
        r += (pixels[i] >> 16) & 0xff;
        g += (pixels[i] >> 8) & 0xff;
        b += pixels[i] & 0xff;
    }
    return {static_cast<float>(r / n / 255), static_cast<float>(g / n / 255), static_cast<float>(b / n / 255),
            1};
}

TEST(BossArenaLooks, ScreenshotsOfTheArenaShowEachLevelsAccent) {
    HeadlessScreenshots shots;
    if (!shots.Open("boss arena")) GTEST_SKIP() << "no headless renderer";
    std::vector<Color> skies;
    for (int level : {1, 3, 6}) {
        {
            // The inner block ends one level's run before the next begins, while the same renderer
            // stays open for all three.
            ReplayRun run("GameplaySuperBoss", 0);
            EnterArena(run, level);
            // Start the fight so the target panel no longer hides the arena.
            run.Frame([](int64_t) { Input::SetKey(KeyCode::Return, true); });
            run.Frame([](int64_t) { Input::SetKey(KeyCode::Return, false); });
            for (int i = 0; i < 30; ++i)
                run.Frame(nullptr);
            // Makes sure the panel is gone, since the sky colour measured below would otherwise
            // include it.
            EXPECT_EQ(SceneManager::Instance().Find("StartButton"), nullptr) << level;
            EXPECT_TRUE(shots.Shot("boss_arena_level" + std::to_string(level) + ".png")) << level;
            skies.push_back(SkyMean(shots.Pixels()));
        }
    }
    shots.Close();
    ProgressSystem::Instance().Level.Set(1);
    // The accent reaches the drawn frame, not just the sprites' fields.
    for (size_t i = 1; i < skies.size(); ++i)
        EXPECT_FALSE(skies[i].ApproximatelyEquals(skies[i - 1])) << i;
}

// The accent table is edited by hand in the scene file: a bad entry is named, the table kept.
TEST(BossArenaLooks, TheAccentTableReadsColoursAndNamesABadEntry) {
    const ComponentRegistry::TypeInfo* type = ComponentRegistry::Instance().Find("ArenaAccentView");
    ASSERT_NE(type, nullptr);
    // Calls the setter registered for the field directly, so the table can be tested without a
    // scene. It returns an error text, and an empty one means the value was accepted.
    const auto& set = type->fields.at("accentsByLevel");
    ArenaAccentView view;
    EXPECT_EQ(set(view, nlohmann::json::parse(R"(["#ff2bd6", [0.1, 0.9, 1], "#ffb21f80"])")), "");
    ASSERT_EQ(view.accentsByLevel.size(), 3u);
    EXPECT_TRUE((Color{1, 0x2b / 255.0f, 0xd6 / 255.0f, 1}.ApproximatelyEquals(view.accentsByLevel[0])));
    // AccentOf counts levels from 1, so level 2 is the second entry of the table, index 1.
    EXPECT_TRUE((Color{0.1f, 0.9f, 1, 1}.ApproximatelyEquals(*view.AccentOf(2))));
    // With eight hex digits the last two are the alpha: 0x80 is 128, and 128 / 255 is about 0.502.
    // The six-digit form above gives an alpha of 1.
    EXPECT_NEAR(view.AccentOf(3)->a, 0x80 / 255.0f, 1e-6f);
    // With three accents the valid levels are 1 to 3; the numbers on either side give null.
    EXPECT_EQ(view.AccentOf(0), nullptr);
    EXPECT_EQ(view.AccentOf(4), nullptr);

    // Entries in messages count from 0, unlike levels: "orange" is the second colour and is
    // reported as entry 1. The other two cases are a value that is no list, and a colour with only
    // two numbers.
    const struct {
        const char* json;
        const char* inMessage;
    } bad[] = {{R"(["#ff2bd6", "orange"])", "entry 1"},
               {R"("#ff2bd6")", "list of colours"},
               {R"([[1, 2]])", "entry 0"}};
    for (const auto& c : bad) {
        const std::string error = set(view, nlohmann::json::parse(c.json));
        EXPECT_NE(error.find(c.inMessage), std::string::npos) << c.json << ": " << error;
        // The three colours set earlier must still be there. A table replaced by one of the bad
        // lists, or filled up to the bad entry, would have fewer than three.
        EXPECT_EQ(view.accentsByLevel.size(), 3u) << c.json;
    }
}

} // namespace
