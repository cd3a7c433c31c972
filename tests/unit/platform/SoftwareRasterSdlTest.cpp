/*
 * Draws the same things twice, once through SDL and once through the direct software path, and
 * expects nearly equal pixels. A helper in the fixture switches the path, clears the frame, runs
 * the given drawing and reads the result back, then compares the two frames. Since each drawing
 * runs twice, it has to produce the same calls both times. A clip rectangle is renderer state, so
 * drawings that set one also remove it before they end.
 */
#include "unit/platform/RenderTestSupport.h"

#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

// Our drawing into the offscreen frame against SDL's own software drawing of the same calls.
class SoftwareRasterAgainstSdl : public RenderFixture {
  protected:
    // Takes any callable that draws on the fixture's renderer; the name is only used in failure
    // messages.
    template <class Draw>
    void ExpectSameFrames(const char* what, Draw draw) {
        renderer.SetDirectDrawing(false);
        renderer.Clear({0.1f, 0.2f, 0.3f, 1});
        draw();
        const auto reference = renderer.ReadPixels();
        renderer.SetDirectDrawing(true);
        renderer.Clear({0.1f, 0.2f, 0.3f, 1});
        draw();
        const auto fast = renderer.ReadPixels();
        // The loop below indexes both frames by one counter, so a size mismatch has to end the
        // helper here.
        ASSERT_EQ(reference.size(), fast.size());
        int worst = 0, drawn = 0;
        for (size_t i = 0; i < fast.size(); ++i) {
            // Only the three low bytes, the colour channels, are compared; the top byte is left
            // out.
            for (int shift : {16, 8, 0})
                worst = std::max(worst, std::abs(static_cast<int>((fast[i] >> shift) & 0xff) -
                                                 static_cast<int>((reference[i] >> shift) & 0xff)));
            // Counts pixels that differ from the corner pixel. Two blank frames would match
            // perfectly, so a case must also show that it drew something.
            drawn += reference[i] != reference[0];
        }
        // Up to two levels out of 255 are allowed for different rounding.
        EXPECT_LE(worst, 2) << what;
        EXPECT_GT(drawn, 100) << what << " draws something";
    }
};

TEST_F(SoftwareRasterAgainstSdl, SpritesMatchWhetherTintedMirroredAddedOrCut) {
    // Half-transparent and opaque areas in one picture. The circle sits at x 12 of 40, off centre,
    // so mirroring changes the result.
    WriteAsset("sprites/glow.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40\" height=\"30\">"
                                   "<rect x=\"0\" y=\"0\" width=\"40\" height=\"30\" fill=\"#ffcc00\" "
                                   "fill-opacity=\"0.5\"/><circle cx=\"12\" cy=\"15\" r=\"10\" "
                                   "fill=\"#30f0ff\"/></svg>");
    const Sprite* sprite = renderer.sprites().Get("glow");
    ASSERT_NE(sprite, nullptr);
    struct Case {
        const char* name;
        SpriteDraw how;
        bool clip;
    };
    // The plain case asks for the picture's own 40 by 30 size; the scaled one adds fractional
    // edges. The corner cases reach outside the 1280 by 720 frame on two sides each.
    const Case cases[] = {
        {"plain", {{100, 100, 40, 30}}, false},
        {"scaled", {{300.4f, 200.6f, 61, 47}}, false},
        {"mirrored and tinted", {{200, 300, 40, 30}, {0, 0, 1, 1}, 0, true, {1, 0.5f, 0.2f, 0.7f}}, false},
        {"added", {{400, 300, 80, 60}, {0, 0, 1, 1}, 0, false, {1, 1, 1, 1}, true}, false},
        {"over the top left corner", {{-20, -10, 80, 60}}, false},
        {"over the bottom right corner", {{1250, 700, 80, 60}}, false},
        {"in a clip rectangle", {{500, 500, 80, 60}}, true},
    };
    for (const Case& c : cases)
        ExpectSameFrames(c.name, [&] {
            const ScreenRect area{520, 510, 30.5f, 20};
            renderer.SetClip(c.clip ? &area : nullptr);
            renderer.DrawSprite(*sprite, c.how);
            renderer.DrawSprite(*sprite, c.how); // over itself: blends with what is there
            renderer.SetClip(nullptr);
        });
}

TEST_F(SoftwareRasterAgainstSdl, TrianglesPolygonsAndCirclesMatch) {
    ExpectSameFrames("a strip of shaded triangles", [&] {
        std::vector<ColoredVertex> strip;
        std::vector<int> indices;
        for (int i = 0; i < 20; ++i) {
            // Runs from x -30 to 1300, so the strip leaves the frame at both ends, while alpha
            // falls from 1 to 0.24.
            const float x = -30 + static_cast<float>(i) * 70, y = 300 + 40 * std::sin(static_cast<float>(i));
            const Color c{0.1f, 0.9f, 1, 1 - static_cast<float>(i) / 25};
            strip.push_back({{x, y - 6.5f}, c});
            strip.push_back({{x, y + 6.5f}, {1, 0.2f, 0.8f, c.a}});
            if (i > 0) {
                // Each new pair of points closes a quad with the pair before it. For i = 1 that
                // gives triangles 0, 1, 2 and 1, 3, 2, which share the edge from 1 to 2.
                const int k = 2 * (i - 1);
                indices.insert(indices.end(), {k, k + 1, k + 2, k + 1, k + 3, k + 2});
            }
        }
        renderer.FillTriangles(strip, indices);
    });
    ExpectSameFrames("a translucent polygon", [&] {
        renderer.FillPolygon({{100, 100}, {400, 120.5f}, {380, 400}, {90.7f, 350}}, {1, 0.5f, 0, 0.6f});
    });
    ExpectSameFrames("circles across the frame edge and in a clip", [&] {
        renderer.FillCircle({10, 10}, 60, {0, 1, 0.5f, 0.8f});
        const ScreenRect area{600, 300, 50, 40};
        renderer.SetClip(&area);
        // The clip lies wholly inside this circle, its farthest corner about 36 from the centre,
        // so all the visible edges come from the clip.
        renderer.FillCircle({620, 320}, 45.5f, {1, 1, 1, 0.5f});
        renderer.SetClip(nullptr);
    });
}

TEST_F(SoftwareRasterAgainstSdl, RectangleFillsMatchOpaqueTranslucentFractionalAndClipped) {
    ExpectSameFrames("an opaque fill over the whole frame, then translucent ones over it", [&] {
        renderer.FillRect({0, 0, 1280, 720}, {0.2f, 0.4f, 0.6f, 1});
        renderer.FillRect({100.7f, 50.2f, 300.6f, 200.9f}, {1, 0.5f, 0, 0.5f});
        // Overlaps the fill before it, so part of it blends over a colour that is already blended.
        renderer.FillRect({250, 150, 300, 200}, {0, 1, 1, 0.25f});
        renderer.FillRect({-40, 600, 100, 300}, {1, 1, 1, 0.8f}); // over the frame's corner
    });
    ExpectSameFrames("fills cut by a clip rectangle, one thinner than a pixel", [&] {
        const ScreenRect area{500.5f, 300.2f, 120, 80};
        renderer.SetClip(&area);
        // Larger than the clip on all sides, so its edges fall on the clip's fractional bounds.
        renderer.FillRect({450, 250, 300, 300}, {1, 0, 0.5f, 0.6f});
        renderer.FillRect({520, 310, 0.4f, 50}, {1, 1, 1, 1});
        renderer.SetClip(nullptr);
        renderer.DrawRectOutline({700, 400, 200, 100}, {0.3f, 1, 0.3f, 0.9f}, 3);
    });
}

TEST_F(SoftwareRasterAgainstSdl, TextMatchesTintedTranslucentAlignedAndClipped) {
    TextStyle style;
    style.pixelSize = 36;
    style.color = {1, 0.8f, 0.2f, 1};
    ExpectSameFrames("a tinted line at a fractional place", [&] {
        renderer.DrawText("Flashes 12 / 28", style, {100.4f, 100.6f, 600, 60});
    });
    ExpectSameFrames("translucent, centred, bold and wrapped over a fill", [&] {
        // Gives the translucent letters a background other than the clear colour to blend with.
        renderer.FillRect({300, 200, 500, 200}, {0.1f, 0.1f, 0.4f, 1});
        // Works on a copy, because the shared style is used again by the next drawing.
        TextStyle soft = style;
        soft.color = {0.4f, 1, 1, 0.55f};
        soft.bold = true;
        soft.align = TextAlign::Center;
        soft.wrap = true;
        renderer.DrawText("The story of the Electron begins here, in a world of components", soft,
                          {300, 200, 500, 200});
    });
    ExpectSameFrames("cut by a clip rectangle and over the frame's edge", [&] {
        const ScreenRect area{200, 300, 150, 30};
        renderer.SetClip(&area);
        renderer.DrawText("CLIPPED TEXT", style, {180, 290, 600, 60});
        renderer.SetClip(nullptr);
        // Drawn after the clip is gone, so only the frame's right and bottom edges can cut it.
        renderer.DrawText("EDGE", style, {1240, 700, 200, 60});
    });
}

} // namespace
