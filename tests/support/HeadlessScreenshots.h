#pragma once
#include "BuildSettings.h"
#include "platform/Application.h"
#include "platform/RenderPass.h"
#include "platform/Renderer.h"
#include "platform/SceneManager.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// A headless 1280x720 frame whose screenshots go to the build folder's screenshots/, for people to
// look at after a run.
class HeadlessScreenshots {
  public:
    // Switches the game to headless mode and opens the frame; false when no renderer could be made.
    bool Open(const std::string& title) {
        Application::SetMode(Application::Mode::Headless);
        dir = std::filesystem::path(ZORVANTIS_TEST_BINARY_DIR) / "screenshots";
        std::filesystem::create_directories(dir);
        return open = renderer.Init(Application::Mode::Headless, 1280, 720, title);
    }
    // Empties the scene, closes the frame and goes back to windowed mode.
    void Close() {
        SceneManager::Instance().Reset();
        renderer.Shutdown();
        Application::SetMode(Application::Mode::Windowed);
        open = false;
    }
    // Draws the current frame and writes it as screenshots/<name>.
    bool Shot(const std::string& name) {
        RenderPass::Draw(renderer);
        return renderer.SaveScreenshot((dir / name).string());
    }
    // Draws the current frame and returns it as 0xAARRGGBB pixels, row by row, 1280 to a row.
    std::vector<uint32_t> Pixels() {
        RenderPass::Draw(renderer);
        return renderer.ReadPixels();
    }
    bool IsOpen() const { return open; }

  private:
    Renderer renderer;
    std::filesystem::path dir;
    bool open = false;
};
