// Scaled copies of sprites made without the frame waiting: background jobs and how they are claimed,
// the frames drawn while a copy is being made, and the copies let go when nothing draws them.
#include "platform/BackgroundJobs.h"
#include "platform/RenderPass.h"
#include "unit/platform/RenderTestSupport.h"

#include <atomic>
#include <chrono>
#include <future>
#include <gtest/gtest.h>
#include <thread>

namespace {

TEST(BackgroundJobs, AClaimTakesAQueuedJobBackWaitsForARunningOneAndForgetsAFinishedOne) {
    BackgroundJobs jobs(1);
    std::promise<void> release;
    std::shared_future<void> gate = release.get_future().share();
    std::atomic<bool> firstBegun{false}, secondRan{false};
    int first = 0, second = 0, third = 0;
    jobs.Queue(&first, [&] {
        firstBegun = true;
        gate.wait();
    });
    jobs.Queue(&second, [&] { secondRan = true; });
    while (!firstBegun)
        std::this_thread::yield();
    EXPECT_TRUE(jobs.Claim(&second)) << "not begun: handed back to the caller";

    // Claiming the running job waits for it to end.
    auto claim = std::async(std::launch::async, [&] { return jobs.Claim(&first); });
    EXPECT_EQ(claim.wait_for(std::chrono::milliseconds(50)), std::future_status::timeout);
    release.set_value();
    EXPECT_FALSE(claim.get()) << "it was done by the background";
    EXPECT_TRUE(jobs.Finished().empty()) << "a claimed job is not reported finished";

    jobs.Queue(&third, [] {});
    jobs.WaitAll();
    EXPECT_EQ(jobs.Finished(), std::vector<const void*>{&third});
    EXPECT_TRUE(jobs.Finished().empty()) << "each finished job is reported once";
    EXPECT_FALSE(secondRan);
    EXPECT_FALSE(jobs.Claim(&third)) << "unknown or done";
}

TEST(BackgroundJobs, CancellingGivesBackWhatHadNotBegunAndWaitsForWhatHad) {
    BackgroundJobs jobs(1);
    std::promise<void> release;
    std::shared_future<void> gate = release.get_future().share();
    std::atomic<bool> begun{false}, ended{false};
    int running = 0, waiting = 0;
    jobs.Queue(&running, [&] {
        begun = true;
        gate.wait();
        ended = true;
    });
    jobs.Queue(&waiting, [] {});
    while (!begun)
        std::this_thread::yield();
    auto cancel = std::async(std::launch::async, [&] { return jobs.CancelAll(); });
    EXPECT_EQ(cancel.wait_for(std::chrono::milliseconds(50)), std::future_status::timeout);
    release.set_value();
    EXPECT_EQ(cancel.get(), std::vector<const void*>{&waiting});
    EXPECT_TRUE(ended);
    EXPECT_TRUE(jobs.Finished().empty());
}

class SpriteCopies : public RenderFixture {
  protected:
    void SetUp() override {
        RenderFixture::SetUp();
        // Left half red, right half blue, 32 pixels: drawn at 96 the smooth copy blends the middle
        // columns, a stretched draw does not.
        WriteAsset("sprites/halves.svg",
                   "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"32\" height=\"32\">"
                   "<rect x=\"0\" y=\"0\" width=\"16\" height=\"32\" fill=\"#ff0000\"/>"
                   "<rect x=\"16\" y=\"0\" width=\"16\" height=\"32\" fill=\"#0000ff\"/></svg>");
    }
    std::vector<uint32_t> DrawHalves(int size) {
        renderer.Clear({0, 0, 0, 1});
        renderer.DrawSprite(*renderer.sprites().Get("halves"),
                            {{100, 100, static_cast<float>(size), static_cast<float>(size)}});
        renderer.Finish();
        return renderer.ReadPixels();
    }
    static bool Blended(uint32_t p) { return Red(p) > 20 && Blue(p) > 20; }
    // Whether any pixel of the row through the sprite's middle mixes both halves.
    bool AnyBlended(const std::vector<uint32_t>& frame, int size) const {
        for (int x = 100; x < 100 + size; ++x)
            if (Blended(At(frame, x, 100 + size / 2))) return true;
        return false;
    }
};

TEST_F(SpriteCopies, FramesGoOnWhileACopyIsMadeAndThenShowTheSamePixelsAsAFrameThatWaited) {
    const std::vector<uint32_t> waited = DrawHalves(96);
    ASSERT_TRUE(AnyBlended(waited, 96)) << "the smooth copy mixes the halves at the seam";
    renderer.sprites().Clear();

    renderer.sprites().SetCopiesInBackground(true);
    const std::vector<uint32_t> first = DrawHalves(96);
    // Drawn this frame all the same, stretched from the whole raster.
    EXPECT_GT(Red(At(first, 110, 148)), 200);
    EXPECT_GT(Blue(At(first, 185, 148)), 200);
    renderer.sprites().WaitForCopies();
    EXPECT_EQ(DrawHalves(96), waited);
    // Copies let go while frames go on are freed in the background, after the frame is done with them.
    renderer.sprites().DropIdleCopies(0);
    EXPECT_EQ(renderer.sprites().sizedCount(), 0u);
    EXPECT_EQ(DrawHalves(96), first) << "stretched again until the new copy is made";
    renderer.sprites().WaitForCopies();

    // A frame that does not go on without its copies (one saved as a picture) has them at once.
    renderer.sprites().SetCopiesInBackground(false);
    EXPECT_EQ(DrawHalves(96), waited);
    renderer.sprites().SetCopiesInBackground(true);
    DrawHalves(80); // queued in the background ...
    renderer.sprites().SetCopiesInBackground(false);
    const std::vector<uint32_t> settled = DrawHalves(80); // ... and waited for by the next frame
    renderer.sprites().Clear();
    EXPECT_EQ(DrawHalves(80), settled);
}

TEST_F(SpriteCopies, CopiesNotDrawnForAWhileGoAndAFarTooLargeOneIsNeverMade) {
    SpriteCache& cache = renderer.sprites();
    DrawHalves(64);
    DrawHalves(96); // the frame after another size is drawn stretched: a growing sprite makes no copies
    DrawHalves(96);
    ASSERT_EQ(cache.sizedCount(), 2u);
    cache.DropIdleCopies(3);
    EXPECT_EQ(cache.sizedCount(), 2u) << "both drawn in the last three frames";
    DrawHalves(96);
    cache.DropIdleCopies(3);
    EXPECT_EQ(cache.sizedCount(), 1u) << "the 64-pixel one was not";
    cache.DropIdleCopies(0);
    EXPECT_EQ(cache.sizedCount(), 0u);
    EXPECT_TRUE(AnyBlended(DrawHalves(96), 96)) << "made again when drawn";

    // Blown up past twice the frame, only the pixels in view are drawn, stretched, and nothing kept.
    cache.DropIdleCopies(0);
    renderer.Clear({0, 0, 0, 1});
    renderer.DrawSprite(*cache.Get("halves"), {{-1000, -1000, 3000, 3000}});
    renderer.Finish();
    const std::vector<uint32_t> frame = renderer.ReadPixels();
    EXPECT_GT(Red(At(frame, 100, 100)), 200);
    EXPECT_GT(Blue(At(frame, 1000, 100)), 200);
    EXPECT_EQ(cache.sizedCount(), 0u);
}

TEST_F(SpriteCopies, TheFirstScenesSpritesAreMadeBeforeAnyFrameIsDrawn) {
    WriteSquareSprite("sky", "#30f0ff", 32);
    WriteAsset(
        "scenes/Start.json",
        R"({"objects": [{"name": "Sky", "components": [{"type": "SpriteRenderer", "sprite": "sky"}]}]})");
    ASSERT_TRUE(SceneManager::Instance().LoadSceneNow("Start"));
    SpriteCache& cache = renderer.sprites();
    const size_t before = cache.RasterBytes();
    const int64_t frames = cache.FramesDrawn();
    RenderPass::Prepare(renderer);
    EXPECT_EQ(cache.RasterBytes(), before + 32 * 32 * 4);
    EXPECT_EQ(cache.FramesDrawn(), frames) << "made ready, not drawn";
}

} // namespace
