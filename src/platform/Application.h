#pragma once
#include <string>

// Services of the running application: how it was started, quitting, the screen, the browser,
// the clipboard and a description of the device.
class Application {
  public:
    // A window on screen, an offscreen frame (headless: drawn but not shown), or nothing at all
    // (batch mode: no graphics, as a dedicated server would run).
    enum class Mode { Windowed, Headless, Batch };

    static Mode mode();
    static void SetMode(Mode m);
    static bool IsBatchMode() { return mode() == Mode::Batch; }
    static bool IsHeadless() { return mode() != Mode::Windowed; }

    static std::string version();
    // The package the build was installed from; desktop builds have none.
    static std::string installerName() { return ""; }

    static void Quit();
    static bool quitRequested();
    // Back to how a run starts: windowed, no quit asked, the default screen (tests, between cases).
    static void Reset();

    static int screenWidth();
    static int screenHeight();
    static void SetScreenSize(int width, int height);
    static bool IsLandscape() { return screenWidth() >= screenHeight(); }

    // Opens a web address in the system browser; only http and https addresses are opened.
    static bool OpenURL(const std::string& url);
    static std::string clipboardText();
    static void SetClipboardText(const std::string& text);

    static std::string graphicsDeviceName();
    static void SetGraphicsDeviceName(const std::string& name);
    static int systemMemoryMB();
    static std::string processorType();
    static int processorCount();
    static float targetFrameRate();
};
