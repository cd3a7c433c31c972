/*
 * Draws triangles and small pictures into a 16 x 16 frame held in memory and compares the
 * resulting pixels with values worked out by hand. Most tests run a table of cases: a fresh
 * `Frame` lends its pixels and a clip rectangle to the rasteriser through `Target`, the draw call
 * changes them in place, and `At`, `Touched` and `Near` read the outcome. The later tests first
 * have row spans computed for a picture, then check that blits using them give the same pixels as
 * blits without, and that the columns reported as hidden really do not depend on what was
 * underneath.
 */
#include "platform/SoftwareRaster.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <tuple>
#include <vector>

namespace {

using SoftwareRaster::BlitStyle;
using SoftwareRaster::Image;
using SoftwareRaster::PixelRect;
using SoftwareRaster::Vertex;

constexpr uint32_t kBlack = 0xff000000u;
constexpr int kSize = 16;

// The frame owns its pixels and `Target` only lends a pointer to them, so a target must not
// outlive its frame. The clip is half open: x1 and y1 are the first column and row left out.
struct Frame {
    std::vector<uint32_t> pixels = std::vector<uint32_t>(kSize * kSize, kBlack);
    SoftwareRaster::Target Target(PixelRect clip = {0, 0, kSize, kSize}) {
        return SoftwareRaster::MakeTarget(pixels.data(), kSize, kSize, kSize, clip);
    }
    uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y * kSize + x)]; }
    // Counts pixels that differ from the black start value, so a draw that results in exactly that
    // black goes unnoticed. Cases that rely on the count need colours that change it.
    int Touched() const {
        int n = 0;
        for (uint32_t p : pixels)
            n += p != kBlack;
        return n;
    }
};

int ChannelOf(uint32_t p, int shift) {
    return static_cast<int>((p >> shift) & 0xffu);
}

// Every colour channel within `tolerance`.
::testing::AssertionResult Near(uint32_t actual, uint32_t expected, int tolerance = 2) {
    // Alpha is left out of the comparison: half white over black gives 0xfe7f7f7f, which must pass
    // as near 0xff808080.
    for (int shift : {16, 8, 0})
        if (std::abs(ChannelOf(actual, shift) - ChannelOf(expected, shift)) > tolerance)
            return ::testing::AssertionFailure() << std::hex << actual << " is not near " << expected;
    // Reached only when red, green and blue have all passed.
    return ::testing::AssertionSuccess();
}

struct Triangle {
    Vertex a, b, c;
};

// The default colour is half transparent on purpose. A pixel drawn twice by neighbouring triangles
// ends up brighter than one drawn once, which an opaque colour would hide.
Triangle Solid(float ax, float ay, float bx, float by, float cx, float cy, uint32_t color = 0x80ffffffu) {
    return {{ax, ay, color}, {bx, by, color}, {cx, cy, color}};
}

struct CoverageCase {
    std::string name;
    std::vector<Triangle> triangles;
    int covered;
    PixelRect clip{0, 0, kSize, kSize};
};

// Far outside the frame but still finite, to show that corner coordinates of this size do not
// upset the edge arithmetic.
constexpr float kHuge = 1e9f;
constexpr float kNan = std::numeric_limits<float>::quiet_NaN();

// `covered` follows from the pixel centres. In the half square a centre (x + 0.5, y + 0.5) is
// inside when x + y < 3, giving 3 + 2 + 1 = 6 pixels; the four with x + y = 3 lie on the long
// edge. The hexagon is an 8 x 8 square less four corners of area 4, so 64 - 16 = 48. The clip {4,
// 4, 4, 9} is empty because its x0 equals its x1.
const CoverageCase kCoverage[] = {
    // Centres on the long edge of the half square belong to the next triangle, not this one.
    {"half square", {Solid(0, 0, 4, 0, 0, 4)}, 6},
    {"half square wound the other way", {Solid(0, 0, 0, 4, 4, 0)}, 6},
    {"corners cut to whole pixels", {Solid(0.9f, 0.9f, 4.9f, 0.9f, 0.9f, 4.9f)}, 6},
    {"square of two triangles draws its diagonal once",
     {Solid(0, 0, 4, 0, 4, 4), Solid(0, 0, 4, 4, 0, 4)},
     16},
    {"fan of a hexagon draws its inner edges once",
     {Solid(2, 0, 6, 0, 8, 4), Solid(2, 0, 8, 4, 6, 8), Solid(2, 0, 6, 8, 2, 8), Solid(2, 0, 2, 8, 0, 4)},
     48},
    {"flat line", {Solid(0, 0, 4, 4, 8, 8)}, 0},
    {"cut at the left and top of the frame", {Solid(-4, -4, 8, -4, -4, 8)}, 6},
    {"cut at the right and bottom of the frame", {Solid(12, 12, 40, 12, 12, 40)}, 16},
    {"cut by the clip rectangle", {Solid(-kHuge, -10, kHuge, -10, 0, kHuge)}, 16, {2, 2, 6, 6}},
    {"empty clip rectangle", {Solid(0, 0, 8, 0, 0, 8)}, 0, {4, 4, 4, 9}},
    {"corners far outside cover the frame", {Solid(-kHuge, -10, kHuge, -10, 0, kHuge)}, 256},
    {"corner not a number", {Solid(kNan, 0, 8, 0, 0, 8)}, 0},
    {"fully transparent", {Solid(0, 0, 8, 0, 0, 8, 0x00ffffffu)}, 0},
};

TEST(SoftwareRaster, TrianglesCoverThePixelsWhoseCentresAreInsideOnce) {
    for (const CoverageCase& c : kCoverage) {
        Frame frame;
        // All triangles of a case go into the same frame, so a shared edge drawn twice or left
        // open shows up in the checks below.
        for (const Triangle& t : c.triangles)
            SoftwareRaster::FillTriangle(frame.Target(c.clip), t.a, t.b, t.c);
        // The count alone could hide one pixel missing and another too many; the loop below adds
        // that each changed pixel was blended once and lies inside the clip.
        EXPECT_EQ(frame.Touched(), c.covered) << c.name;
        const uint32_t once = 0xfe7f7f7fu; // half white over black, blended a single time
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                const uint32_t p = frame.At(x, y);
                if (p == kBlack) continue;
                EXPECT_EQ(p, once) << c.name << " at " << x << "," << y;
                EXPECT_TRUE(x >= c.clip.x0 && x < c.clip.x1 && y >= c.clip.y0 && y < c.clip.y1) << c.name;
            }
    }
}

struct BlendCase {
    uint32_t destination, source, expected;
};

TEST(SoftwareRaster, TrianglesBlendTheirColourOverTheFrame) {
    // The expected value is source * alpha + destination * (1 - alpha) per channel. For 0x40ff0000
    // over blue, alpha is 64 / 255, so red becomes 64 (0x40) and blue 255 - 64 = 191 (0xbf). In
    // the last row alpha is 192 / 255 and red is 240 * 0.753 + 16 * 0.247, about 184 (0xb8).
    const BlendCase cases[] = {
        {0xff000000u, 0xffff8000u, 0xffff8000u}, // opaque replaces
        {0xff204060u, 0x00ffffffu, 0xff204060u}, // transparent keeps
        {0xff000000u, 0x80ffffffu, 0xff808080u}, // half white over black
        {0xffffffffu, 0x80000000u, 0xff7f7f7fu}, // half black over white
        {0xff0000ffu, 0x40ff0000u, 0xff4000bfu}, // a quarter of red over blue
        {0xff102030u, 0xc0f0e0d0u, 0xffb8b0a8u},
    };
    for (const BlendCase& c : cases) {
        Frame frame;
        std::fill(frame.pixels.begin(), frame.pixels.end(), c.destination);
        // All three corners share a colour, so interpolation plays no part. The centre of (1, 1)
        // is well inside the edge x + y = 8 and (12, 12) well outside, where the destination must
        // stay exactly as it was.
        SoftwareRaster::FillTriangle(frame.Target(), {0, 0, c.source}, {8, 0, c.source}, {0, 8, c.source});
        EXPECT_TRUE(Near(frame.At(1, 1), c.expected)) << std::hex << c.source << " over " << c.destination;
        EXPECT_EQ(frame.At(12, 12), c.destination);
    }
}

TEST(SoftwareRaster, CornerColoursAreInterpolatedAcrossTheTriangle) {
    // Red at (0, 0), green at (15, 0), blue at (0, 15): at a pixel centre (u, v) the weights are
    // 1 - (u + v) / 15, u / 15 and v / 15.
    Frame frame;
    SoftwareRaster::FillTriangle(frame.Target(), {0, 0, 0xffff0000u}, {15, 0, 0xff00ff00u},
                                 {0, 15, 0xff0000ffu});
    // Cuts the fraction off, which may differ by one from the rasteriser's rounding; the tolerance
    // in `Near` absorbs that.
    const auto level = [](double weight) { return static_cast<uint32_t>(255 * weight); };
    // The points lie near each corner, in the middle and off centre, all with u + v below 15. At
    // (4, 4) u and v are 4.5, so the weights are 0.4, 0.3 and 0.3 and the levels about 102, 76 and
    // 76.
    for (const auto& [x, y] : {std::pair{0, 0}, {13, 0}, {0, 13}, {4, 4}, {2, 9}}) {
        const double u = x + 0.5, v = y + 0.5;
        const uint32_t expected =
            0xff000000u | (level(1 - (u + v) / 15) << 16) | (level(u / 15) << 8) | level(v / 15);
        EXPECT_TRUE(Near(frame.At(x, y), expected)) << x << "," << y;
    }
    // Alpha is interpolated too: a corner fading out blends less and less.
    Frame fading;
    SoftwareRaster::FillTriangle(fading.Target(), {0, 0, 0xffffffffu}, {15, 0, 0x00ffffffu},
                                 {0, 15, 0xffffffffu});
    // Alpha falls with u along a row: about 0.9 at x = 1, 0.5 at x = 7 and 0.17 at x = 12. The
    // corners are all white, so over black the blue channel alone shows the fading.
    EXPECT_GT(ChannelOf(fading.At(1, 1), 0), ChannelOf(fading.At(7, 1), 0));
    EXPECT_GT(ChannelOf(fading.At(7, 1), 0), ChannelOf(fading.At(12, 1), 0));
}

// A 3 x 2 picture: red, green, blue over a half-transparent white row.
const uint32_t kPicture[] = {0xffff0000u, 0xff00ff00u, 0xff0000ffu, 0x80ffffffu, 0x80ffffffu, 0x00ffffffu};
// The last pixel of the lower row is fully clear, not half transparent. The mirrored case depends
// on it: that pixel lands under the first column and leaves the frame black.
const Image kImage{kPicture, 3, 2, 3};

TEST(SoftwareRaster, BlitsCopyOneToOneMirroredAndTinted) {
    struct Case {
        std::string name;
        int x, y;
        // The cases fill it in the order tint colour, added instead of blended, mirrored.
        BlitStyle style;
        PixelRect clip;
        std::vector<std::pair<int, uint32_t>> row0; // x and colour along row y
        uint32_t belowFirst;                        // at (x, y + 1)
    };
    const PixelRect all{0, 0, kSize, kSize};
    // A tint multiplies channel by channel: red times green is black, and the half white below
    // becomes 0x008000. Fading multiplies alphas, so 0x80 white under a 0x80 tint has 128 * 128 /
    // 255, about 64 (0x40). Adding half white to black gives the same 0x80 as blending it.
    const std::vector<Case> cases = {
        {"plain", 2, 3, {}, all, {{2, 0xffff0000u}, {3, 0xff00ff00u}, {4, 0xff0000ffu}}, 0xff808080u},
        {"mirrored", 2, 3, {0xffffffffu, false, true}, all, {{2, 0xff0000ffu}, {4, 0xffff0000u}}, kBlack},
        {"tinted", 2, 3, {0xff00ff00u, false, false}, all, {{2, kBlack}, {3, 0xff00ff00u}}, 0xff008000u},
        {"half faded", 2, 3, {0x80ffffffu, false, false}, all, {{2, 0xff800000u}}, 0xff404040u},
        {"added", 2, 3, {0xffffffffu, true, false}, all, {{2, 0xffff0000u}}, 0xff808080u},
        {"cut at the left edge",
         -1,
         3,
         {},
         all,
         {{0, 0xff00ff00u}, {1, 0xff0000ffu}, {2, kBlack}},
         0xff808080u},
        {"cut at the right edge", 14, 3, {}, all, {{14, 0xffff0000u}, {15, 0xff00ff00u}}, 0xff808080u},
        {"cut by the clip", 2, 3, {}, {3, 0, 4, kSize}, {{2, kBlack}, {3, 0xff00ff00u}, {4, kBlack}}, kBlack},
    };
    for (const Case& c : cases) {
        Frame frame;
        SoftwareRaster::Blit(frame.Target(c.clip), kImage, c.x, c.y, c.style);
        for (const auto& [x, color] : c.row0)
            EXPECT_TRUE(Near(frame.At(x, c.y), color)) << c.name << " at x " << x;
        // With x = -1, `At` would compute the index of the last pixel of the row above, so the
        // check is limited to positions inside the frame.
        if (c.x >= 0) {
            EXPECT_TRUE(Near(frame.At(c.x, c.y + 1), c.belowFirst)) << c.name;
        }
        EXPECT_EQ(frame.At(c.x + 1, c.y + 2), kBlack) << c.name << ": nothing below the picture";
    }
    Frame bottom;
    // Only the upper picture row fits on the last frame row, and its three opaque colours account
    // for the three touched pixels.
    SoftwareRaster::Blit(bottom.Target(), kImage, 0, kSize - 1, {});
    EXPECT_EQ(bottom.Touched(), 3) << "only the rows inside the frame";
}

TEST(SoftwareRaster, StretchedBlitsTakeTheNearestPixelAndCostOnlyWhatIsInside) {
    // Twice the size: every source pixel becomes a 2 x 2 block.
    Frame doubled;
    // The picture fills columns 1 to 6 and rows 1 to 4. Frame column 6 takes source column (6 - 1)
    // / 2 = 2, which is blue; (7, 1) and (1, 5) are the first pixels past the right and lower
    // edges.
    SoftwareRaster::BlitScaled(doubled.Target(), kImage, 1, 1, 6, 4, {});
    for (const auto& [x, y, color] : std::vector<std::tuple<int, int, uint32_t>>{{1, 1, 0xffff0000u},
                                                                                 {2, 2, 0xffff0000u},
                                                                                 {3, 1, 0xff00ff00u},
                                                                                 {6, 2, 0xff0000ffu},
                                                                                 {1, 3, 0xff808080u}})
        EXPECT_TRUE(Near(doubled.At(x, y), color)) << x << ", " << y;
    EXPECT_EQ(doubled.At(7, 1), kBlack);
    EXPECT_EQ(doubled.At(1, 5), kBlack);
    Frame mirrored;
    SoftwareRaster::BlitScaled(mirrored.Target(), kImage, 0, 0, 6, 4, {0xffffffffu, false, true});
    EXPECT_TRUE(Near(mirrored.At(0, 0), 0xff0000ffu));
    EXPECT_TRUE(Near(mirrored.At(5, 0), 0xffff0000u));
    Frame tinted;
    SoftwareRaster::BlitScaled(tinted.Target(), kImage, 0, 0, 3, 2, {0xff00ff00u, false, false});
    EXPECT_EQ(tinted.At(0, 0), kBlack);
    EXPECT_TRUE(Near(tinted.At(1, 0), 0xff00ff00u));
    // A picture a thousand times the frame's size, placed so that its green middle covers the frame:
    // every frame pixel drawn once, nothing else touched.
    Frame huge;
    // Each source pixel becomes 16000 x 16000. Green then spans columns -4000 to 12000 and rows
    // -100 to 15900, which contains the whole frame. Walking the full destination would mean over
    // 1.5 billion pixels.
    SoftwareRaster::BlitScaled(huge.Target(), kImage, -20000, -100, 48000, 32000, {});
    EXPECT_EQ(huge.Touched(), kSize * kSize);
    EXPECT_TRUE(Near(huge.At(0, 0), 0xff00ff00u));
    EXPECT_TRUE(Near(huge.At(kSize - 1, kSize - 1), 0xff00ff00u));
}

} // namespace

namespace {

// A 7 x 4 picture with clear borders of different widths, a clear row and a clear hole.
std::vector<uint32_t> Bordered() {
    std::vector<uint32_t> p(7 * 4, 0x00ffffffu);
    for (int x = 2; x < 5; ++x)
        p[static_cast<size_t>(x)] = 0xc0ff8000u;
    // Row 1 has colour only in its first and last columns, so the clear pixels between them are
    // the hole. Row 2 stays clear, and index 21 starts row 3.
    p[7 + 0] = 0xff00ff00u;
    p[7 + 6] = 0x800000ffu;
    p[21 + 5] = 0xffffffffu;
    return p;
}

TEST(SoftwareRaster, RowSpansLeaveOutOnlyClearPixels) {
    const std::vector<uint32_t> pixels = Bordered();
    const Image plain{pixels.data(), 7, 4, 7};
    SoftwareRaster::RowSpan rows[4];
    // Fills one entry per picture row, so the array needs as many entries as the image has rows.
    SoftwareRaster::FindRowSpans(plain, rows);
    EXPECT_EQ(rows[0].begin, 2);
    EXPECT_EQ(rows[0].end, 5);
    // Spans are half open and run from the first to the last pixel that is not clear. Row 1
    // therefore spans 0 to 7 with the hole inside it, and an empty row is known by begin equal to
    // end, wherever that is.
    EXPECT_EQ(rows[1].begin, 0);
    EXPECT_EQ(rows[1].end, 7);
    EXPECT_EQ(rows[2].begin, rows[2].end) << "a clear row is empty";
    EXPECT_EQ(rows[3].begin, 5);
    EXPECT_EQ(rows[3].end, 6);
    Image spanned = plain;
    spanned.rows = rows;
    struct Case {
        const char* name;
        int x, y;
        BlitStyle style;
        PixelRect clip;
    };
    const Case cases[] = {
        {"plain", 3, 2, {}, {0, 0, kSize, kSize}},
        {"mirrored", 3, 2, {0xffffffffu, false, true}, {0, 0, kSize, kSize}},
        {"tinted and added", 3, 2, {0x80ff40ffu, true, false}, {0, 0, kSize, kSize}},
        {"cut at the left", -3, 2, {}, {0, 0, kSize, kSize}},
        {"mirrored, cut at the right", 12, 1, {0xffffffffu, false, true}, {0, 0, kSize, kSize}},
        {"mirrored in a clip", 3, 2, {0xffffffffu, false, true}, {4, 2, 10, 6}},
    };
    for (const Case& c : cases) {
        Frame full, skipped;
        SoftwareRaster::Blit(full.Target(c.clip), plain, c.x, c.y, c.style);
        SoftwareRaster::Blit(skipped.Target(c.clip), spanned, c.x, c.y, c.style);
        // The plain image serves as the reference: skipping clear borders must not change a single
        // pixel, also when the span is mirrored or cut. The touched count rules out two blank
        // frames passing as equal.
        EXPECT_EQ(full.pixels, skipped.pixels) << c.name;
        EXPECT_GT(full.Touched(), 0) << c.name;
    }
}

TEST(SoftwareRaster, OpaqueRunsAreWhatABlitHidesOfTheFrame) {
    // Rows: two opaque runs (the second longer) among translucent and clear pixels; all translucent;
    // all opaque; clear.
    const uint32_t c = 0x00ffffffu, t = 0x80ff0000u, o = 0xff00ff00u;
    const std::vector<uint32_t> pixels = {c, o, o, t, o, o, o, c, //
                                          t, t, t, t, t, t, t, t, //
                                          o, o, o, o, o, o, o, o, //
                                          c, c, c, c, c, c, c, c};
    const Image plain{pixels.data(), 8, 4, 8};
    SoftwareRaster::RowSpan rows[4];
    SoftwareRaster::FindRowSpans(plain, rows);
    // Row 0 has runs 1 to 3 and 4 to 7, and the longer one is kept. For rows without an opaque run
    // only the zero length matters, so their begin is not compared.
    const int runs[4][2] = {{4, 7}, {0, 0}, {0, 8}, {0, 0}};
    for (int r = 0; r < 4; ++r) {
        EXPECT_EQ(rows[r].opaqueEnd - rows[r].opaqueBegin, runs[r][1] - runs[r][0]) << "row " << r;
        if (runs[r][1] > runs[r][0]) {
            EXPECT_EQ(rows[r].opaqueBegin, runs[r][0]) << "row " << r;
        }
    }
    Image spanned = plain;
    spanned.rows = rows;
    struct Case {
        const char* name;
        BlitStyle style;
        int py;
        bool hides;
        int from, to; // frame columns, for an image at (10, 20)
    };
    // Mirroring turns the run 4 to 7 of an 8-wide row into 1 to 4, which at x = 10 becomes 11 to
    // 14. A tint at full alpha still replaces the frame, while alpha 0xfe or adding lets some of
    // it through, so nothing counts as hidden.
    const Case cases[] = {
        {"plain", {}, 20, true, 14, 17},
        {"mirrored", {0xffffffffu, false, true}, 20, true, 11, 14},
        {"tinted at full alpha", {0xff3080ffu, false, false}, 22, true, 10, 18},
        {"faded", {0xfeffffffu, false, false}, 22, false, 0, 0},
        {"added", {0xffffffffu, true, false}, 22, false, 0, 0},
        {"a translucent row", {}, 21, false, 0, 0},
        {"a clear row", {}, 23, false, 0, 0},
        {"above the image", {}, 19, false, 0, 0},
        {"below the image", {}, 24, false, 0, 0},
    };
    for (const Case& k : cases) {
        int from = -1, to = -1;
        ASSERT_EQ(SoftwareRaster::HiddenColumns(spanned, 10, 20, k.style, k.py, from, to), k.hides) << k.name;
        if (!k.hides) continue;
        EXPECT_EQ(from, k.from) << k.name;
        EXPECT_EQ(to, k.to) << k.name;
        // Those columns come out the same whatever the frame held.
        Frame black, white;
        std::fill(white.pixels.begin(), white.pixels.end(), 0xffffffffu);
        // The image at (10, 20) would fall outside a 16 x 16 frame. Drawing it at x = 2 and y = 20
        // - py brings the tested row onto frame row 0, so a column less 8 is directly an index
        // into `pixels`.
        SoftwareRaster::Blit(black.Target({0, 0, kSize, kSize}), spanned, 10 - 8, 20 - k.py, k.style);
        SoftwareRaster::Blit(white.Target({0, 0, kSize, kSize}), spanned, 10 - 8, 20 - k.py, k.style);
        for (int x = from - 8; x < to - 8; ++x)
            EXPECT_EQ(black.pixels[static_cast<size_t>(x)], white.pixels[static_cast<size_t>(x)])
                << k.name << ", column " << x + 8;
    }
    int from, to;
    // Without row spans there is no record of opaque runs, and the answer is that nothing is
    // hidden.
    EXPECT_FALSE(SoftwareRaster::HiddenColumns(plain, 10, 20, {}, 20, from, to)) << "no row spans";
}

} // namespace
