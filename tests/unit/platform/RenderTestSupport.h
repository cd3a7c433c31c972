/*
 * Runs the engine headless and hands its frames back as pixels, for tests that check what was
 * drawn. Setup fills the asset folders, starts the renderer and leaves one camera in the scene; a
 * test then adds sprites or objects, draws, and looks up single pixels in the returned frame.
 * Frames are stored row by row, each pixel packed with red in bits 16 to 23, green in 8 to 15 and
 * blue in the lowest byte.
 */
#pragma once
#include "platform/Application.h"
#include "platform/Camera2D.h"
#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/RenderPass.h"
#include "platform/Renderer.h"
#include "platform/TextLabel.h"
#include "support/EngineFixture.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// An engine with an offscreen 1280x720 frame, a camera at the origin and the game's fonts.
class RenderFixture : public EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        std::filesystem::create_directories(assets / "sprites");
        std::filesystem::create_directories(assets / "animations");
        // Must exist before the fonts are copied, as copy_file does not create missing folders.
        std::filesystem::create_directories(assets / "fonts");
        for (const char* font : {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"})
            std::filesystem::copy_file(std::filesystem::path(previousRoot) / "fonts" / font,
                                       assets / "fonts" / font,
                                       std::filesystem::copy_options::overwrite_existing);
        Application::SetMode(Application::Mode::Headless);
        // On failure this leaves SetUp at once with `camera` still null; GoogleTest then skips the
        // test body but still runs TearDown.
        ASSERT_TRUE(renderer.Init(Application::Mode::Headless, 1280, 720, "test"));
        auto* cam = SceneManager::Instance().CreateObject("Camera");
        camera = cam->AddComponent<Camera2D>();
        // Ten world units over 720 rows make one unit 72 pixels.
        camera->visibleHeight = 10;
        camera->backgroundColor = {0, 0, 0, 1};
    }
    void TearDown() override {
        // The scene's objects go first, while the renderer is still running.
        SceneManager::Instance().Reset();
        renderer.Shutdown();
        EngineFixture::TearDown();
    }
    // A square SVG of one colour, `px` pixels wide.
    void WriteSquareSprite(const std::string& name, const char* fill, int px = 64) {
        const std::string s = std::to_string(px);
        WriteAsset("sprites/" + name + ".svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + s +
                                                   "\" height=\"" + s + "\" viewBox=\"0 0 " + s + " " + s +
                                                   "\"><rect x=\"0\" y=\"0\" width=\"" + s + "\" height=\"" +
                                                   s + "\" fill=\"" + fill + "\"/></svg>");
    }
    // The first and last pixel rows that a lone 600x400 label with this text lights up (bright green
    // light, as labels draw by default), on an otherwise empty 1280x720 canvas; -1 when none is.
    struct LitRows {
        int top = -1, bottom = -1;
    };
    LitRows LabelLitRows(const std::string& text) {
        // Drops whatever the scene held, so that repeated calls in one test each measure their own
        // label alone.
        SceneManager::Instance().Reset();
        auto* canvas = SceneManager::Instance().CreateObject("Canvas");
        canvas->AddComponent<Canvas>()->referenceResolution = {1280, 720};
        auto* o = SceneManager::Instance().CreateObject("Label", &canvas->transform);
        o->AddComponent<RectTransform>()->sizeDelta = {600, 400};
        o->AddComponent<TextLabel>()->text = text;
        const std::vector<uint32_t> frame = DrawFrame();
        LitRows rows;
        // Rows are scanned downwards, so the first lit pixel fixes `top` and each later one pushes
        // `bottom` on. Unlit rows in between count as part of the span, and faint edge pixels with
        // green of 128 or less are ignored.
        for (int y = 0; y < 720; ++y)
            for (int x = 0; x < 1280; ++x)
                if (Green(At(frame, x, y)) > 128) {
                    if (rows.top < 0) rows.top = y;
                    rows.bottom = y;
                }
        return rows;
    }
    std::vector<uint32_t> DrawFrame() {
        RenderPass::Draw(renderer);
        return renderer.ReadPixels();
    }
    // Both coordinates must lie inside the frame: at a width of 1280, x = 1280 in row 0 would read
    // the first pixel of row 1.
    uint32_t At(const std::vector<uint32_t>& frame, int x, int y) const {
        return frame[static_cast<size_t>(y) * static_cast<size_t>(renderer.width()) + static_cast<size_t>(x)];
    }
    // For 0xffff8000 the three helpers give 255, 128 and 0.
    static int Red(uint32_t p) { return static_cast<int>((p >> 16) & 0xff); }
    static int Green(uint32_t p) { return static_cast<int>((p >> 8) & 0xff); }
    static int Blue(uint32_t p) { return static_cast<int>(p & 0xff); }

    Renderer renderer;
    Camera2D* camera = nullptr;
};
