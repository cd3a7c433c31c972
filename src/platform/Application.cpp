/*
 * Keeps the run's settings in one process-wide State and wraps SDL for the browser, the clipboard
 * and facts about the machine. The mode decides how far SDL is used: in any mode but Windowed, the
 * browser, clipboard and display calls are skipped and a stored or fixed answer is given. The URL
 * opener lives in a static of its own, apart from State, so Reset leaves it installed. No access
 * here takes a lock.
 */
#include "platform/Application.h"

#include "BuildSettings.h"
#include "platform/EngineLog.h"
#include "platform/UrlOpener.h"

#include <SDL.h>
#include <fstream>
#include <thread>

namespace {
struct State {
    Application::Mode mode = Application::Mode::Windowed;
    bool quit = false;
    int width = 1280, height = 720;
    std::string graphics = "unknown";
    std::string clipboardFallback;
};
// Built on the first call, so code that runs during static initialisation in another source file
// can use it too.
State& S() {
    static State s;
    return s;
}
} // namespace

Application::Mode Application::mode() {
    return S().mode;
}
void Application::SetMode(Mode m) {
    S().mode = m;
}
std::string Application::version() {
    return ZORVANTIS_VERSION;
}
void Application::Quit() {
    S().quit = true;
}
bool Application::quitRequested() {
    return S().quit;
}
// Assigning a fresh State also drops the graphics name and the remembered clipboard text.
void Application::Reset() {
    S() = State{};
}
int Application::screenWidth() {
    return S().width;
}
int Application::screenHeight() {
    return S().height;
}
void Application::SetScreenSize(int width, int height) {
    S().width = width;
    S().height = height;
}

bool Application::OpenURL(const std::string& url) {
    if (!url.starts_with("http://") && !url.starts_with("https://")) {
        EngineLog::Error("Refusing to open a non-web address: " + url);
        return false;
    }
    EngineLog::Info("Opening " + url);
    // This comes before the opener lookup, so an installed opener is called in windowed mode only.
    if (IsHeadless()) return true; // nobody to show a browser to
    // An empty std::function tests false, which sends the address on to SDL; SDL reports success
    // as 0.
    if (const UrlOpener::Opener& opener = UrlOpener::Current()) return opener(url);
    return SDL_OpenURL(url.c_str()) == 0;
}

namespace {
UrlOpener::Opener& InstalledOpener() {
    static UrlOpener::Opener opener;
    return opener;
}
} // namespace

void UrlOpener::Set(Opener opener) {
    InstalledOpener() = std::move(opener);
}

const UrlOpener::Opener& UrlOpener::Current() {
    return InstalledOpener();
}

std::string Application::clipboardText() {
    if (!IsHeadless() && SDL_HasClipboardText()) {
        char* text = SDL_GetClipboardText();
        // SDL hands over a buffer the caller must release, so the text is copied before SDL_free.
        std::string out = text ? text : "";
        SDL_free(text);
        return out;
    }
    // Also reached in windowed mode when SDL has no text to offer; it gives what SetClipboardText
    // last stored.
    return S().clipboardFallback;
}

void Application::SetClipboardText(const std::string& text) {
    S().clipboardFallback = text;
    if (!IsHeadless()) SDL_SetClipboardText(text.c_str());
}

std::string Application::graphicsDeviceName() {
    return S().graphics;
}
void Application::SetGraphicsDeviceName(const std::string& name) {
    S().graphics = name;
}
int Application::systemMemoryMB() {
    return SDL_GetSystemRAM();
}

std::string Application::processorType() {
    std::ifstream cpu("/proc/cpuinfo");
    std::string line;
    // Where the file does not exist the loop never runs and the platform's name is returned. A
    // line such as "model name : Foo 3000" gives "Foo 3000": the search starts after the colon and
    // skips spaces.
    while (std::getline(cpu, line))
        if (line.starts_with("model name")) {
            const auto colon = line.find(':');
            if (colon != std::string::npos) return line.substr(line.find_first_not_of(' ', colon + 1));
        }
    return SDL_GetPlatform();
}

int Application::processorCount() {
    return SDL_GetCPUCount();
}

float Application::targetFrameRate() {
    SDL_DisplayMode mode;
    // SDL gives a refresh rate of 0 when it does not know it, hence the test before the 60
    // fallback.
    if (!IsHeadless() && SDL_GetCurrentDisplayMode(0, &mode) == 0 && mode.refresh_rate > 0)
        return static_cast<float>(mode.refresh_rate);
    return 60.0f;
}
