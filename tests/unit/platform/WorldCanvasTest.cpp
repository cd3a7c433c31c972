/*
 * Renders a world-space canvas through the camera and checks from the pixels that its label lands
 * where the canvas should appear, then checks that the same canvas settings can be read from a
 * scene file. The drawing test counts bright pixels inside and outside an expected box, so a label
 * that is missing, misplaced or too large fails.
 */
#include "platform/Canvas.h"
#include "platform/RectTransform.h"
#include "platform/SceneManager.h"
#include "platform/TextLabel.h"
#include "unit/platform/RenderTestSupport.h"

#include <gtest/gtest.h>

namespace {

using WorldCanvases = RenderFixture;

struct Box {
    int x0, y0, x1, y1;
};

// Bright pixels inside and outside a box of the frame.
std::pair<int, int> BrightInsideOutside(const std::vector<uint32_t>& frame, int width, const Box& b) {
    // The box is half open: x0 and y0 belong to it, x1 and y1 do not. Pixels are stored row by
    // row, so index i is column i % width and row i / width.
    int inside = 0, outside = 0;
    for (size_t i = 0; i < frame.size(); ++i) {
        const uint32_t p = frame[i];
        // A pixel counts as bright only when both of these channels reach 128; the rest of the
        // frame is ignored.
        if (((p >> 16) & 0xff) < 128 || ((p >> 8) & 0xff) < 128) continue;
        const int x = static_cast<int>(i % static_cast<size_t>(width)),
                  y = static_cast<int>(i / static_cast<size_t>(width));
        (x >= b.x0 && x < b.x1 && y >= b.y0 && y < b.y1 ? inside : outside)++;
    }
    return {inside, outside};
}

TEST_F(WorldCanvases, ALabelDrawsWhereTheCameraSeesItsCanvas) {
    auto& sm = SceneManager::Instance();
    auto* canvasObject = sm.CreateObject("Popup");
    canvasObject->transform.SetPosition({4, 2, 0});
    canvasObject->AddComponent<Canvas>()->SetWorldSpace(0.01f);
    canvasObject->AddComponent<RectTransform>()->sizeDelta = {300, 100}; // 3 x 1 world units
    auto* text = sm.CreateObject("Text", &canvasObject->transform);
    auto* rt = text->AddComponent<RectTransform>();
    // Anchors at opposite corners with a zero size delta stretch the label over the whole canvas.
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 1};
    rt->sizeDelta = {0, 0};
    auto* label = text->AddComponent<TextLabel>();
    label->text = "+50";
    label->fontSize = 80;

    struct Case {
        float cameraX;
        Box box; // 72 pixels a unit: the canvas spans 216 x 72 pixels around its object
    };
    // With the camera at x 0 the canvas centre is at 640 + 4 * 72 = 928 across and 360 - 2 * 72 =
    // 216 down. Moving the camera to x 4 brings it to 640 across and leaves the height as it was.
    for (const Case& c : {Case{0, {928 - 108, 216 - 36, 928 + 108, 216 + 36}},
                          Case{4, {640 - 108, 216 - 36, 640 + 108, 216 + 36}}}) {
        camera->transform().SetPosition({c.cameraX, 0, -10});
        const auto [inside, outside] = BrightInsideOutside(DrawFrame(), renderer.width(), c.box);
        EXPECT_GT(inside, 300) << "camera at " << c.cameraX;
        EXPECT_EQ(outside, 0) << "camera at " << c.cameraX;
    }
}

TEST_F(WorldCanvases, TheRenderModeComesFromSceneFiles) {
    WriteAsset("scenes/World.json", R"({"objects": [{"name": "Sign", "components": [
        {"type": "Canvas", "renderMode": "world", "worldScale": 0.02, "sortingOrder": 3}]}]})");
    ASSERT_TRUE(SceneManager::Instance().LoadSceneNow("World"));
    auto* canvas = SceneManager::Instance().Find("Sign")->GetComponent<Canvas>();
    EXPECT_TRUE(canvas->worldSpace());
    EXPECT_FLOAT_EQ(canvas->worldScale, 0.02f);
    EXPECT_EQ(canvas->sortingOrder, 3);
}

} // namespace
