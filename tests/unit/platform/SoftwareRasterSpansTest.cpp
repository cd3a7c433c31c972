#include "platform/SoftwareRasterSpans.h"

#include <cstdint>
#include <cstdlib>
#include <gtest/gtest.h>
#include <vector>

namespace {

using SoftwareRaster::Spans::Path;
namespace Spans = SoftwareRaster::Spans;

constexpr int kRow = 160;

// Pixels whose alpha runs through clear, opaque and partial stretches, as in sprites: stretches
// short and long, so that groups of four and of eight pixels come all clear, all opaque and mixed.
std::vector<uint32_t> Pixels(uint32_t seed) {
    std::vector<uint32_t> out(kRow);
    uint32_t state = seed * 2654435761u + 1;
    uint32_t kind = seed % 4;
    int left = 0;
    for (int i = 0; i < kRow; ++i) {
        state = state * 1664525u + 1013904223u;
        if (left-- == 0) {
            constexpr int kLengths[] = {1, 3, 5, 8, 13, 24};
            left = kLengths[(state >> 9) % 6] - 1;
            kind = (kind + 1 + (state >> 5) % 3) % 4;
        }
        const uint32_t alpha = kind == 0 ? 0 : kind == 1 ? 255 : state >> 24;
        out[static_cast<size_t>(i)] = (alpha << 24) | (state >> 8 & 0xffffffu);
    }
    return out;
}

struct SpanCase {
    int start, count; // where the row begins in the buffer (often unaligned) and its width
};

// Lengths around four and eight pixels and their multiples, so that every kind of tail is drawn.
const SpanCase kSpans[] = {{0, 0},  {0, 1},   {1, 3},   {3, 4},   {0, 5},  {2, 7},  {1, 8},
                           {0, 9},  {5, 15},  {0, 16},  {3, 17},  {1, 29}, {5, 33}, {0, 64},
                           {3, 75}, {7, 100}, {1, 127}, {0, 128}, {2, 157}};

// The paths this processor has besides the scalar reference.
std::vector<Path> VectorPaths() {
    std::vector<Path> out;
    for (Path path : {Path::Sse2, Path::Avx2})
        if (Spans::Available(path)) out.push_back(path);
    return out;
}

const char* Name(Path path) {
    return path == Path::Avx2 ? "AVX2" : path == Path::Sse2 ? "SSE2" : "scalar";
}

// Draws rows of every length over the same frame with each path and expects the scalar pixels,
// those beside the row included.
template <class Draw>
void ExpectSamePixels(const char* what, Draw draw) {
    for (const SpanCase& c : kSpans)
        for (uint32_t seed = 0; seed < 8; ++seed) {
            std::vector<uint32_t> scalar = Pixels(seed + 100);
            const std::vector<uint32_t> frame = scalar;
            draw(scalar.data() + c.start, c.count, seed, Path::Scalar);
            for (Path path : VectorPaths()) {
                std::vector<uint32_t> vector = frame;
                draw(vector.data() + c.start, c.count, seed, path);
                EXPECT_EQ(scalar, vector) << what << " on the " << Name(path) << " path from " << c.start
                                          << ", " << c.count << " pixels, seed " << seed;
            }
        }
}

TEST(SoftwareRasterSpans, TheFastestPathIsTheWidestTheProcessorHas) {
    EXPECT_TRUE(Spans::Available(Path::Scalar));
    EXPECT_TRUE(Spans::Available(Spans::Fastest()));
#if defined(__x86_64__)
    EXPECT_TRUE(Spans::Available(Path::Sse2));
    EXPECT_EQ(Spans::Available(Path::Avx2), __builtin_cpu_supports("avx2") != 0);
    EXPECT_EQ(Spans::Fastest(), __builtin_cpu_supports("avx2") ? Path::Avx2 : Path::Sse2);
#endif
}

TEST(SoftwareRasterSpans, SpriteRowsBlendTheSameOnEitherPath) {
    ExpectSamePixels("forward", [](uint32_t* dst, int n, uint32_t seed, Path path) {
        const std::vector<uint32_t> src = Pixels(seed);
        Spans::BlendRow(dst, src.data() + 1, n, false, path);
    });
    ExpectSamePixels("mirrored", [](uint32_t* dst, int n, uint32_t seed, Path path) {
        const std::vector<uint32_t> src = Pixels(seed);
        Spans::BlendRow(dst, src.data() + kRow - 2, n, true, path);
    });
}

TEST(SoftwareRasterSpans, TintedRowsBlendAndAddTheSameOnEitherPath) {
    // White with and without a translucent alpha (how faded sprites are drawn), colours, alphas at
    // the ends of the range, and added light.
    const Spans::Tint tints[] = {{0xffffffffu, false}, {0xbfffffffu, false}, {0x8cffffffu, false},
                                 {0x01ffffffu, false}, {0x00ffffffu, false}, {0xb3ff8033u, false},
                                 {0xfe10f0c0u, false}, {0xff59f2ffu, false}, {0xffffffffu, true},
                                 {0x80ff4020u, true},  {0xff0000ffu, true},  {0xbfffffffu, true}};
    for (const Spans::Tint& tint : tints) {
        ExpectSamePixels("tinted", [tint](uint32_t* dst, int n, uint32_t seed, Path path) {
            const std::vector<uint32_t> src = Pixels(seed);
            Spans::TintedRow(dst, src.data() + 1, n, false, tint, path);
        });
        ExpectSamePixels("tinted and mirrored", [tint](uint32_t* dst, int n, uint32_t seed, Path path) {
            const std::vector<uint32_t> src = Pixels(seed);
            Spans::TintedRow(dst, src.data() + kRow - 2, n, true, tint, path);
        });
    }
}

TEST(SoftwareRasterSpans, TintingWithWhiteIsPlainBlendingAndAddingSaturates) {
    // A white tint changes only the arithmetic: within two levels of the plain blend, as SDL's own blits.
    const std::vector<uint32_t> src = Pixels(3), frame = Pixels(4);
    for (int i = 0; i < kRow; ++i) {
        const uint32_t d = frame[static_cast<size_t>(i)], s = src[static_cast<size_t>(i)];
        const uint32_t tinted = Spans::TintedOver(d, s, {0xffffffffu, false}), plain = Spans::BlendOver(d, s);
        for (int shift : {24, 16, 8, 0})
            EXPECT_LE(std::abs(static_cast<int>((tinted >> shift) & 0xff) -
                               static_cast<int>((plain >> shift) & 0xff)),
                      2)
                << "pixel " << i;
    }
    EXPECT_EQ(Spans::TintedOver(0x80f0f0f0u, 0xff202020u, {0xffffffffu, true}), 0x80ffffffu);
    EXPECT_EQ(Spans::TintedOver(0x40102030u, 0x00ffffffu, {0xffffffffu, true}), 0x40102030u);
}

TEST(SoftwareRasterSpans, BlendingMatchesTheReferencePixelByPixel) {
    const std::vector<uint32_t> src = Pixels(7);
    std::vector<uint32_t> dst = Pixels(8), expected = dst;
    for (int i = 0; i < kRow; ++i)
        expected[static_cast<size_t>(i)] =
            Spans::BlendOver(expected[static_cast<size_t>(i)], src[static_cast<size_t>(i)]);
    Spans::BlendRow(dst.data(), src.data(), kRow, false, Spans::Fastest());
    EXPECT_EQ(dst, expected);
}

TEST(SoftwareRasterSpans, FlatRowsBlendTheSameOnEitherPath) {
    for (uint32_t color : {0x00123456u, 0x01ffffffu, 0x80ff8000u, 0xc0f0e0d0u, 0xfe000000u, 0xff204060u})
        ExpectSamePixels("flat", [color](uint32_t* dst, int n, uint32_t, Path path) {
            Spans::FlatRow(dst, n, color, path);
        });
}

TEST(SoftwareRasterSpans, ShadedRowsBlendTheSameOnEitherPath) {
    constexpr int64_t kOne = 65536;
    const Spans::Gradient gradients[] = {
        {{255 * kOne, 10 * kOne, 200 * kOne, 0}, {-kOne, kOne / 3, -kOne / 7, 3 * kOne}},
        // Levels leaving 0..255 are clamped.
        {{128 * kOne, -40 * kOne, 300 * kOne, 5 * kOne}, {-5 * kOne, 7 * kOne, -9 * kOne, 11 * kOne}},
        // Values beyond what vector lanes hold take the scalar way and still agree.
        {{int64_t{1} << 40, 0, -(int64_t{1} << 40), 0}, {-(int64_t{1} << 34), 1, 1 << 20, int64_t{1} << 33}},
        {{100 * kOne + 64, 100 * kOne, 100 * kOne, 100 * kOne}, {0, 0, 0, 0}},
    };
    for (const Spans::Gradient& g : gradients)
        ExpectSamePixels(
            "shaded", [&g](uint32_t* dst, int n, uint32_t, Path path) { Spans::ShadedRow(dst, n, g, path); });
}

} // namespace
