#include "platform/RasterQueue.h"

#include "platform/WorkerPool.h"
#include "unit/platform/RenderTestSupport.h"

#include <atomic>
#include <cmath>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

namespace {

using SoftwareRaster::BlitStyle;
using SoftwareRaster::Image;
using SoftwareRaster::PixelRect;
using SoftwareRaster::Vertex;

constexpr int kWidth = 320, kHeight = 200;

// A sprite-like image: a translucent square with an opaque disc and clear corners.
std::vector<uint32_t> Picture(int size) {
    std::vector<uint32_t> out(static_cast<size_t>(size * size));
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float dx = static_cast<float>(x) - size / 2.0f, dy = static_cast<float>(y) - size / 2.0f;
            const float r = std::sqrt(dx * dx + dy * dy) / static_cast<float>(size);
            const uint32_t alpha = r > 0.5f ? 0 : r < 0.3f ? 255 : static_cast<uint32_t>(600 * (0.5f - r));
            out[static_cast<size_t>(y * size + x)] = (alpha << 24) |
                                                     (static_cast<uint32_t>(x * 7) & 0xff) << 16 |
                                                     (static_cast<uint32_t>(y * 5) & 0xff) << 8 | 0x40;
        }
    return out;
}

// One scene drawn both ways: queued, and straight into the frame in the same order.
struct Scene {
    std::vector<uint32_t> pixels = Picture(37);
    Image image{pixels.data(), 37, 37, 37};
    std::vector<SoftwareRaster::RowSpan> rows = std::vector<SoftwareRaster::RowSpan>(37);
    std::vector<Vertex> strip;
    std::vector<int> order;

    Scene() {
        SoftwareRaster::FindRowSpans(image, rows.data());
        image.rows = rows.data();
        for (int i = 0; i < 30; ++i) {
            const float x = -20 + static_cast<float>(i) * 13,
                        y = 100 + 60 * std::sin(static_cast<float>(i) * 0.7f);
            strip.push_back({x, y - 3.5f, 0xc020e0ffu});
            strip.push_back({x, y + 3.5f, 0x60ff2080u});
            if (i > 0) {
                const int k = 2 * (i - 1);
                order.insert(order.end(), {k, k + 1, k + 2, k + 1, k + 3, k + 2});
            }
        }
    }

    struct Blit {
        int x, y;
        BlitStyle style;
        PixelRect clip;
    };
    std::vector<Blit> Blits() const {
        std::vector<Blit> out;
        const PixelRect whole{0, 0, kWidth, kHeight};
        for (int i = 0; i < 60; ++i) {
            const BlitStyle style{i % 3 == 0 ? 0xb0ff8040u : 0xffffffffu, i % 7 == 0, i % 2 == 0};
            out.push_back({(i * 53) % (kWidth + 40) - 20, (i * 31) % (kHeight + 40) - 20, style,
                           i % 11 == 0 ? PixelRect{40, 30, 200, 90} : whole});
        }
        return out;
    }

    void Queue(RasterQueue& q) const {
        const PixelRect whole{0, 0, kWidth, kHeight};
        q.Fill(0x102030u, whole);
        const auto blits = Blits();
        for (size_t i = 0; i < blits.size(); ++i) {
            q.Blit(&image, blits[i].x, blits[i].y, blits[i].style, blits[i].clip);
            if (i == 30)
                q.Triangles(strip.data(), static_cast<int>(strip.size()), order.data(),
                            static_cast<int>(order.size()), whole);
        }
        const Vertex hexagon[] = {{160, 20, 0x90ffff00u},
                                  {220, 60, 0x90ffff00u},
                                  {200, 150, 0x90ffff00u},
                                  {120, 150, 0x90ffff00u},
                                  {100, 60, 0x90ffff00u}};
        q.Fan(hexagon, 5, {110, 0, 210, kHeight});
    }

    std::vector<uint32_t> Reference() const {
        std::vector<uint32_t> frame(static_cast<size_t>(kWidth * kHeight), 0xff102030u);
        const auto target = [&](PixelRect clip) {
            return SoftwareRaster::MakeTarget(frame.data(), kWidth, kHeight, kWidth, clip);
        };
        const PixelRect whole{0, 0, kWidth, kHeight};
        const auto blits = Blits();
        for (size_t i = 0; i < blits.size(); ++i) {
            SoftwareRaster::Blit(target(blits[i].clip), image, blits[i].x, blits[i].y, blits[i].style);
            if (i == 30)
                for (size_t k = 0; k < order.size(); k += 3)
                    SoftwareRaster::FillTriangle(target(whole), strip[static_cast<size_t>(order[k])],
                                                 strip[static_cast<size_t>(order[k + 1])],
                                                 strip[static_cast<size_t>(order[k + 2])]);
        }
        const Vertex a{160, 20, 0x90ffff00u};
        const Vertex corners[] = {
            {220, 60, 0x90ffff00u}, {200, 150, 0x90ffff00u}, {120, 150, 0x90ffff00u}, {100, 60, 0x90ffff00u}};
        for (int i = 0; i + 1 < 4; ++i)
            SoftwareRaster::FillTriangle(target({110, 0, 210, kHeight}), a, corners[i], corners[i + 1]);
        return frame;
    }
};

TEST(RasterQueue, BandsOnAnyNumberOfThreadsGiveTheSameFrameAsDrawingInOrder) {
    const Scene scene;
    const std::vector<uint32_t> expected = scene.Reference();
    struct Case {
        const char* name;
        int bandRows;
        bool threaded;
    };
    const Case cases[] = {{"at once", kHeight, false},        {"the bands one thread would use", 0, false},
                          {"one row per band", 1, true},      {"seven rows", 7, true},
                          {"bands on one thread", 16, false}, {"the band size the cache suits", 0, true},
                          {"one band", kHeight, true}};
    RasterQueue queue;
    for (const Case& c : cases) {
        std::vector<uint32_t> frame(static_cast<size_t>(kWidth * kHeight), 0);
        scene.Queue(queue);
        EXPECT_FALSE(queue.empty());
        queue.Flush(frame.data(), kWidth, kHeight, kWidth, c.bandRows, c.threaded);
        EXPECT_TRUE(queue.empty());
        EXPECT_TRUE(frame == expected) << c.name;
    }
}

// Backdrop pieces after the frame's clear, as a level draws them: they hide most of the clear colour,
// which then need not be written, but never where they let the frame show through.
TEST(RasterQueue, AClearHiddenByTheBackdropAfterItLeavesTheSameFrame) {
    // Rows, by their number modulo 5: opaque; clear, translucent and opaque in the middle; two
    // opaque runs split by a translucent pixel; translucent; clear.
    constexpr int kPiece = 90;
    std::vector<uint32_t> piece(static_cast<size_t>(kPiece * kPiece));
    for (int y = 0; y < kPiece; ++y)
        for (int x = 0; x < kPiece; ++x) {
            const int kind = y % 5;
            uint32_t alpha = 255;
            if (kind == 1) alpha = x < 20 ? 0 : x < 30 || x >= 70 ? 0x90 : 255;
            if (kind == 2) alpha = x == 25 ? 0x40 : 255;
            if (kind == 3) alpha = 0xc0;
            if (kind == 4) alpha = 0;
            piece[static_cast<size_t>(y * kPiece + x)] =
                alpha << 24 | static_cast<uint32_t>(x * 3) << 16 | static_cast<uint32_t>(y * 2) << 8 | 0x55;
        }
    Image image{piece.data(), kPiece, kPiece, kPiece};
    std::vector<SoftwareRaster::RowSpan> rows(kPiece);
    SoftwareRaster::FindRowSpans(image, rows.data());
    image.rows = rows.data();
    struct Piece {
        int x, y;
        BlitStyle style;
        PixelRect clip;
    };
    const PixelRect whole{0, 0, kWidth, kHeight};
    // Overlapping and out of order, cut by the frame's edges and by clips, mirrored, tinted at full
    // alpha; then pieces that hide nothing (faded, added) followed by one that hides again.
    const Piece pieces[] = {
        {100, -10, {}, whole},
        {-30, -5, {0xffffffffu, false, true}, whole},
        {250, 0, {0xff80c0ffu, false, false}, whole},
        {30, 60, {}, {40, 70, 110, 130}},
        {170, 70, {0xffffffffu, false, true}, whole},
        {0, 110, {0xe0ffffffu, false, false}, whole},
        {60, 110, {0xffffffffu, true, false}, whole},
        {200, 120, {}, whole},
    };
    const uint32_t clear = 0xff0a1420u;
    // The frame starts as whatever the last one left.
    std::vector<uint32_t> last(static_cast<size_t>(kWidth * kHeight));
    for (size_t i = 0; i < last.size(); ++i)
        last[i] = 0x80000000u | static_cast<uint32_t>(i * 2654435761u >> 8);
    std::vector<uint32_t> expected = last;
    std::fill(expected.begin(), expected.end(), clear);
    for (const Piece& p : pieces)
        SoftwareRaster::Blit(SoftwareRaster::MakeTarget(expected.data(), kWidth, kHeight, kWidth, p.clip),
                             image, p.x, p.y, p.style);
    RasterQueue queue;
    for (const int bandRows : {0, 1, 7, kHeight})
        for (const bool threaded : {false, true}) {
            queue.Fill(clear, whole);
            for (const Piece& p : pieces)
                queue.Blit(&image, p.x, p.y, p.style, p.clip);
            std::vector<uint32_t> frame = last;
            queue.Flush(frame.data(), kWidth, kHeight, kWidth, bandRows, threaded);
            EXPECT_TRUE(frame == expected) << bandRows << " rows per band, threaded " << threaded;
        }
}

TEST(RasterQueue, DiscardedDrawingNeverLands) {
    const Scene scene;
    RasterQueue queue;
    scene.Queue(queue);
    queue.Discard();
    std::vector<uint32_t> frame(static_cast<size_t>(kWidth * kHeight), 7);
    queue.Flush(frame.data(), kWidth, kHeight, kWidth);
    EXPECT_TRUE(std::all_of(frame.begin(), frame.end(), [](uint32_t p) { return p == 7; }));
}

TEST(WorkerPool, EveryPieceRunsOnceEvenWhenSeveralThreadsRunAtOnce) {
    WorkerPool pool(3);
    constexpr int kPieces = 97;
    std::vector<std::atomic<int>> first(kPieces), second(kPieces);
    const auto runMany = [&pool](std::vector<std::atomic<int>>& counts) {
        for (int round = 0; round < 50; ++round)
            pool.Run(kPieces, [&counts](int i) { counts[static_cast<size_t>(i)].fetch_add(1); });
    };
    std::thread other([&] { runMany(second); });
    runMany(first);
    other.join();
    for (int i = 0; i < kPieces; ++i) {
        EXPECT_EQ(first[static_cast<size_t>(i)].load(), 50) << i;
        EXPECT_EQ(second[static_cast<size_t>(i)].load(), 50) << i;
    }
    WorkerPool none(0);
    int calls = 0;
    none.Run(5, [&calls](int) { ++calls; });
    EXPECT_EQ(calls, 5);
}

// The queue holds pointers into the sprite cache: letting a copy go lands the queue first.
class QueuedSprites : public RenderFixture {};

TEST_F(QueuedSprites, SpritesLandEvenWhenTheirCopiesAreLetGoBeforeTheFrameEnds) {
    WriteSquareSprite("tile", "#ff8000", 32);
    const Sprite* sprite = renderer.sprites().Get("tile");
    ASSERT_NE(sprite, nullptr);
    renderer.Clear({0, 0, 0, 1});
    renderer.DrawSprite(*sprite, {{100, 100, 40, 40}});
    // More sizes than the cache keeps: the first copy is let go while its drawing is queued.
    for (int size = 1; size <= 1100; ++size)
        renderer.DrawSprite(
            *sprite, {{600, 300, static_cast<float>(size % 300 + 1), static_cast<float>(size / 300 + 1)}});
    renderer.sprites().Clear();
    const std::vector<uint32_t> frame = renderer.ReadPixels();
    EXPECT_EQ(At(frame, 120, 120), 0xffff8000u);
    EXPECT_EQ(At(frame, 90, 90), 0xff000000u);
}

// A sprite whose drawn size changes every frame (a growing blast) is stretched from its raster as it
// is drawn: no scaled copy per frame, which made such a frame cost tens of milliseconds and pushed the
// sprites that stay out of the cache. A sprite drawn at one size keeps its copy.
TEST_F(QueuedSprites, AGrowingSpriteMakesNoCopyPerFrameAndASteadyOneKeepsItsCopy) {
    WriteSquareSprite("blast", "#20c0ff", 32);
    WriteSquareSprite("tile", "#ff8000", 32);
    const Sprite* blast = renderer.sprites().Get("blast");
    const Sprite* tile = renderer.sprites().Get("tile");
    ASSERT_NE(blast, nullptr);
    ASSERT_NE(tile, nullptr);
    for (int frame = 0; frame < 60; ++frame) {
        renderer.Clear({0, 0, 0, 1});
        renderer.DrawSprite(*tile, {{100, 100, 40, 40}});
        const float size = 50.0f + 10.0f * static_cast<float>(frame);
        renderer.DrawSprite(*blast, {{640 - size / 2, 360 - size / 2, size, size}});
    }
    // The tile's copy, and the blast's from the first frame it was seen: not one per frame.
    EXPECT_LE(renderer.sprites().sizedCount(), 2u);
    const std::vector<uint32_t> pixels = renderer.ReadPixels();
    EXPECT_EQ(At(pixels, 120, 120), 0xffff8000u);
    EXPECT_EQ(At(pixels, 640, 360), 0xff20c0ffu);
    EXPECT_EQ(At(pixels, 640 + 300, 360), 0xff20c0ffu) << "the blast is 640 pixels wide by now";
    EXPECT_EQ(At(pixels, 640 + 330, 360), 0xff000000u);
    EXPECT_EQ(At(pixels, 20, 20), 0xff000000u);
}

// A turned sprite is drawn straight into the frame, and lands where SDL's own turning puts it: the
// same colours at the same places, whichever way it is turned and mirrored.
TEST_F(QueuedSprites, TurnedSpritesLandWhereSdlTurnsThem) {
    // Red on the left half, blue on the right, green in the top-left quarter's corner.
    WriteAsset("sprites/halves.svg",
               "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" height=\"64\" viewBox=\"0 0 64 64\">"
               "<rect x=\"0\" y=\"0\" width=\"32\" height=\"64\" fill=\"#ff0000\"/>"
               "<rect x=\"32\" y=\"0\" width=\"32\" height=\"64\" fill=\"#0000ff\"/>"
               "<rect x=\"0\" y=\"0\" width=\"16\" height=\"16\" fill=\"#00ff00\"/></svg>");
    const Sprite* sprite = renderer.sprites().Get("halves");
    ASSERT_NE(sprite, nullptr);
    struct Case {
        double angle;
        bool flip;
    };
    for (const Case c : {Case{90, false}, Case{-30, false}, Case{200, true}}) {
        std::vector<uint32_t> frames[2];
        for (int direct = 0; direct < 2; ++direct) {
            renderer.SetDirectDrawing(direct == 1);
            renderer.Clear({0, 0, 0, 1});
            SpriteDraw how{{400, 200, 200, 120}};
            how.angle = static_cast<float>(c.angle);
            how.flipX = c.flip;
            renderer.DrawSprite(*sprite, how);
            frames[direct] = renderer.ReadPixels();
        }
        renderer.SetDirectDrawing(true);
        // Away from the edges, where the two ways of sampling may differ by a pixel.
        int compared = 0, differing = 0;
        for (int y = 100; y < 420; y += 7)
            for (int x = 300; x < 700; x += 7) {
                const uint32_t sdl = At(frames[0], x, y), ours = At(frames[1], x, y);
                const bool edge = At(frames[0], x + 2, y) != sdl || At(frames[0], x - 2, y) != sdl ||
                                  At(frames[0], x, y + 2) != sdl || At(frames[0], x, y - 2) != sdl;
                if (edge) continue;
                ++compared;
                differing += sdl != ours ? 1 : 0;
            }
        EXPECT_GT(compared, 1000) << c.angle;
        EXPECT_EQ(differing, 0) << c.angle << (c.flip ? " mirrored" : "");
    }
}

} // namespace
