/*
 * Renders the gallery scene and checks in the frame's pixels that sprites and their labels appear
 * where the camera maps them. The scene is stepped first, then one frame is drawn and a corner
 * pixel taken as the background. For each sprite the test measures which share of its box differs
 * from that colour.
 */
#include "platform/SpriteRenderer.h"
#include "platform/WorldText.h"
#include "support/GalleryScene.h"
#include "unit/platform/RenderTestSupport.h"

#include <gtest/gtest.h>

namespace {

using GalleryScreenshot = RenderFixture;

// Share of the pixels in a screen box that are not the background colour.
double Drawn(const std::vector<uint32_t>& frame, int width, int height, float x0, float y0, float x1,
             float y1, uint32_t background) {
    // The box is clipped to the frame, so one that lies wholly outside has no pixels and yields 0
    // instead of dividing by zero.
    int drawn = 0, total = 0;
    for (int y = std::max(0, static_cast<int>(y0)); y < std::min(height, static_cast<int>(y1)); ++y)
        for (int x = std::max(0, static_cast<int>(x0)); x < std::min(width, static_cast<int>(x1)); ++x) {
            ++total;
            // Only the low 24 bits are compared; a difference in the top byte alone does not count
            // as drawn.
            drawn += (frame[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] &
                      0xffffff) != (background & 0xffffff);
        }
    return total ? static_cast<double>(drawn) / total : 0;
}

TEST_F(GalleryScreenshot, EverySpriteIsDrawnWhereItsLabelSaysItIs) {
    Assets::SetRoot(previousRoot);
    ASSERT_TRUE(BuildGallerySceneWithoutSceneFlow());
    StepFrames(30);
    const auto frame = DrawFrame();
    Camera2D* cam = Camera2D::main();
    ASSERT_NE(cam, nullptr);
    // Relies on the scene leaving this corner empty.
    const uint32_t background = At(frame, 2, 2);
    const int w = renderer.width(), h = renderer.height();
    const float ppu = cam->PixelsPerUnit(h);
    int cells = 0;
    for (const auto& o : SceneManager::Instance().active().objects()) {
        auto* sr = o->GetComponent<SpriteRenderer>();
        // Label objects share the name prefix, so the SpriteRenderer check is what keeps them out
        // of the count.
        if (!sr || o->name.rfind("Gallery/", 0) != 0) continue;
        ++cells;
        const std::string label = o->name.substr(8);
        GameObject* labelObject = SceneManager::Instance().Find(o->name + "/Label");
        ASSERT_NE(labelObject, nullptr) << label;
        EXPECT_EQ(labelObject->GetComponent<WorldText>()->text, label);

        const Vec2 c = cam->WorldToScreen(o->transform.position().xy(), w, h);
        const float hw = sr->size.x * ppu / 2, hh = sr->size.y * ppu / 2;
        EXPECT_GT(Drawn(frame, w, h, c.x - hw, c.y - hh, c.x + hw, c.y + hh, background), 0.04) << label;
        // The name is written under the sprite, not over it.
        const Vec2 l = cam->WorldToScreen(labelObject->transform.position().xy(), w, h);
        // Screen y grows downwards, so a larger y is lower; one pixel is allowed for rounding.
        EXPECT_GT(l.y, c.y + hh - 1) << label;
        EXPECT_GT(Drawn(frame, w, h, l.x - 20, l.y - 6, l.x + 20, l.y + 6, background), 0.1) << label;
    }
    // Without this, a loop that matched no object would pass.
    EXPECT_GE(cells, 79 + 5) << "every sprite and the animations";
    EXPECT_TRUE(errors.empty()) << errors.front();
}

} // namespace
