// Sprites made ready before a scene shows: which sprites a scene's files name (not every picture of a
// table by level), and the background
// rasteriser handing its work to the cache (queued, in the making, finished, or dropped).
#include "platform/SceneSprites.h"
#include "platform/SpritePrefetcher.h"
#include "platform/SpriteRenderer.h"
#include "unit/platform/RenderTestSupport.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

class SpritePrefetchTest : public RenderFixture {
  protected:
    void SetUp() override {
        RenderFixture::SetUp();
        for (const char* name : {"sky", "hero", "hero_run", "coin", "boss", "unused"})
            WriteSquareSprite(name, "#30f0ff", 32);
        std::filesystem::create_directories(assets / "levels");
    }
    static bool Has(const std::vector<std::string>& names, const std::string& name) {
        return std::find(names.begin(), names.end(), name) != names.end();
    }
};

TEST_F(SpritePrefetchTest, AScenesSpritesAreFoundThroughItsTemplatesAnimationsAndMap) {
    WriteAsset("scenes/Level.json", R"({"map": "level.tmj", "objects": [
        {"name": "Sky", "components": [{"type": "SpriteRenderer", "sprite": "sky"}]},
        {"template": "Hero"},
        {"name": "Note", "components": [{"type": "TextLabel", "text": "not a sprite"}]}]})");
    WriteAsset("templates/Hero.json", R"({"name": "Hero", "components": [
        {"type": "Animator", "controller": "hero"}, {"type": "SpriteRenderer", "sprite": "hero"}]})");
    WriteAsset("animations/hero.json", R"({"states": [{"name": "Run", "frames": ["hero_run", "hero"]}]})");
    WriteAsset("templates/Coin.json", R"({"name": "Coin", "components": [{"type": "SpriteRenderer",
        "sprite": "coin"}, {"type": "Note", "next": "Coin"}]})");
    WriteAsset("levels/level.tmj", R"({"layers": [{"type": "objectgroup", "objects": [{"type": "Coin"}]}]})");
    // One boss look of thirteen is drawn: the table is left to the first draw.
    WriteAsset("scenes/Arena.json", R"({"objects": [{"components": [{"type": "Boss", "sprite": "boss",
        "bossSpritesByLevelMap": ["unused", "missing_picture"]}]}]})");

    const std::vector<std::string> level = SceneSprites::Of("Level");
    EXPECT_EQ(level.size(), 4u);
    for (const char* name : {"sky", "hero", "hero_run", "coin"})
        EXPECT_TRUE(Has(level, name)) << name;
    EXPECT_EQ(SceneSprites::Of("Arena"), std::vector<std::string>{"boss"});
    EXPECT_TRUE(SceneSprites::Of("NoSuchScene").empty());
}

TEST_F(SpritePrefetchTest, TheTemplatesSeenWhileLookingAtAComingSceneAreNotReadAgainWhenItLoads) {
    WriteAsset("scenes/Next.json", R"({"objects": [{"name": "Hero", "template": "Hero"}]})");
    WriteAsset("templates/Hero.json", R"({"name": "Hero", "components": [{"type": "SpriteRenderer",
        "sprite": "hero"}]})");
    EXPECT_EQ(SceneSprites::Of("Next", assets.string()), std::vector<std::string>{"hero"});
    // Parsed once, on the looking thread: the loader builds it without the file.
    std::filesystem::remove(assets / "templates/Hero.json");
    ASSERT_TRUE(SceneManager::Instance().LoadSceneNow("Next"));
    GameObject* hero = SceneManager::Instance().active().Find("Hero");
    ASSERT_NE(hero, nullptr);
    EXPECT_NE(hero->GetComponent<SpriteRenderer>(), nullptr);
}

TEST_F(SpritePrefetchTest, PrefetchedSpritesAreTheSameAsOnesMadeOnDemand) {
    SpriteCache& cache = renderer.sprites();
    cache.Prefetch({"sky", "hero", "nothing_by_that_name"});
    cache.Ensure({"sky", "coin"}); // waits for the one in the making, makes the other now
    const Sprite* sky = cache.Get("sky");
    const Sprite* hero = cache.Get("hero");
    ASSERT_NE(sky, nullptr);
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(sky->width, 32);
    EXPECT_EQ(hero->height, 32);
    EXPECT_EQ(cache.Get("nothing_by_that_name"), nullptr);
    cache.Collect();
    EXPECT_EQ(cache.Get("sky"), sky) << "a sprite is made once";
    // A new density drops what was made or is being made at the old one.
    cache.Prefetch({"boss", "unused"});
    cache.SetDensity(2);
    const Sprite* boss = cache.Get("boss");
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(boss->width, 64);
}

TEST_F(SpritePrefetchTest, ThePicturesOfAScenesLeftBehindGoAndTheWantedOrDrawnStay) {
    SpriteCache& cache = renderer.sprites();
    cache.Ensure({"sky", "hero", "coin", "boss"});
    renderer.Clear({0, 0, 0, 1});
    const int64_t since = cache.FramesDrawn();
    renderer.Clear({0, 0, 0, 1}); // the next scene's first frame: it draws the hero only
    renderer.DrawSprite(*cache.Get("hero"), {{10, 10, 32, 32}});
    const size_t before = cache.RasterBytes();
    cache.KeepFor({"sky"}, since);
    EXPECT_EQ(cache.RasterBytes(), before - 2 * 32 * 32 * 4) << "coin and boss went";
    // What went comes back when asked for, the same as before.
    const Sprite* coin = cache.Get("coin");
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->width, 32);
    EXPECT_EQ(cache.RasterBytes(), before - 32 * 32 * 4);
}

TEST(SpritePrefetcher, TakingAQueuedNameLeavesItToTheCallerAndAFinishedOneIsHandedOver) {
    SpritePrefetcher prefetcher;
    EXPECT_FALSE(prefetcher.Take("never_asked").has_value());
    prefetcher.Queue({"a_missing_sprite"}, 1);
    // Either still queued (taken off, nothing handed) or made (its failure handed over with its error).
    const std::optional<SpriteRaster> got = prefetcher.Take("a_missing_sprite");
    if (got) {
        EXPECT_EQ(got->sprite.surface, nullptr);
        EXPECT_FALSE(got->error.empty());
    }
    EXPECT_FALSE(prefetcher.Take("a_missing_sprite").has_value()) << "handed over once";
    prefetcher.Drop();
    EXPECT_TRUE(prefetcher.TakeFinished().empty());
}

} // namespace
