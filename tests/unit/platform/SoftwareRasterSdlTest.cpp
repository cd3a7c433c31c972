#include "unit/platform/RenderTestSupport.h"

#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

// Our drawing into the offscreen frame against SDL's own software drawing of the same calls.
class SoftwareRasterAgainstSdl : public RenderFixture {
  protected:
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
        ASSERT_EQ(reference.size(), fast.size());
        int worst = 0, drawn = 0;
        for (size_t i = 0; i < fast.size(); ++i) {
            for (int shift : {16, 8, 0})
                worst = std::max(worst, std::abs(static_cast<int>((fast[i] >> shift) & 0xff) -
                                                 static_cast<int>((reference[i] >> shift) & 0xff)));
            drawn += reference[i] != reference[0];
        }
        EXPECT_LE(worst, 2) << what;
        EXPECT_GT(drawn, 100) << what << " draws something";
    }
};

TEST_F(SoftwareRasterAgainstSdl, SpritesMatchWhetherTintedMirroredAddedOrCut) {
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
            const float x = -30 + static_cast<float>(i) * 70, y = 300 + 40 * std::sin(static_cast<float>(i));
            const Color c{0.1f, 0.9f, 1, 1 - static_cast<float>(i) / 25};
            strip.push_back({{x, y - 6.5f}, c});
            strip.push_back({{x, y + 6.5f}, {1, 0.2f, 0.8f, c.a}});
            if (i > 0) {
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
        renderer.FillCircle({620, 320}, 45.5f, {1, 1, 1, 0.5f});
        renderer.SetClip(nullptr);
    });
}

} // namespace
