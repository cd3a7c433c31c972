#include "platform/SoftwareRasterSpans.h"

#include <cstdint>
#include <cstdlib>
#include <gtest/gtest.h>
#include <vector>

namespace {

using SoftwareRaster::Spans::Path;
namespace Spans = SoftwareRaster::Spans;

constexpr int kRow = 80;

// Pixels whose alpha runs through clear, opaque and partial stretches, as in sprites.
std::vector<uint32_t> Pixels(uint32_t seed) {
    std::vector<uint32_t> out(kRow);
    uint32_t state = seed * 2654435761u + 1;
    for (int i = 0; i < kRow; ++i) {
        state = state * 1664525u + 1013904223u;
        const uint32_t stretch = (static_cast<uint32_t>(i) / 5 + seed) % 4;
        const uint32_t alpha = stretch == 0 ? 0 : stretch == 1 ? 255 : state >> 24;
        out[static_cast<size_t>(i)] = (alpha << 24) | (state >> 8 & 0xffffffu);
    }
    return out;
}

struct SpanCase {
    int start, count; // where the row begins in the buffer (often unaligned) and its width
};

const SpanCase kSpans[] = {{0, 0}, {0, 1},  {1, 3},  {3, 4},  {0, 5},
                           {2, 7}, {1, 29}, {5, 33}, {0, 64}, {3, 75}};

template <class Draw>
void ExpectSamePixels(const char* what, Draw draw) {
    for (const SpanCase& c : kSpans)
        for (uint32_t seed = 0; seed < 6; ++seed) {
            std::vector<uint32_t> scalar = Pixels(seed + 100), vector = scalar;
            draw(scalar.data() + c.start, c.count, seed, Path::Scalar);
            draw(vector.data() + c.start, c.count, seed, Path::Vector);
            EXPECT_EQ(scalar, vector)
                << what << " from " << c.start << ", " << c.count << " pixels, seed " << seed;
        }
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
    const Spans::Tint tints[] = {{0xffffffffu, false}, {0xb3ff8033u, false}, {0x01ffffffu, false},
                                 {0xfe10f0c0u, false}, {0x00ffffffu, false}, {0xffffffffu, true},
                                 {0x80ff4020u, true},  {0xff0000ffu, true}};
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
