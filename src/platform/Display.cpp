/*
 * Keeps the display choices in one static state and tells a single listener when they change. The
 * fullscreen and frame-time setters return early on an unchanged value, so that listener hears
 * real changes only. A window move takes two steps: noting it stores the place and marks it
 * unsaved, and a later flush reports it once.
 */
#include "platform/Display.h"

#include "platform/Renderer.h"

#include <algorithm>

namespace {
struct State {
    bool fullscreen = false;
    bool frameTimes = false;
    WindowPlacement placement;
    bool placementUnsaved = false;
    Display::Insets insets;
    std::function<void()> onChanged;
};
State& S() {
    static State s;
    return s;
}
void Changed() {
    if (S().onChanged) S().onChanged();
}
} // namespace

bool Display::IsFullscreen() {
    return S().fullscreen;
}

void Display::SetFullscreen(bool on) {
    if (S().fullscreen == on) return;
    S().fullscreen = on;
    // The flag is already set here, so a placement noted while the window goes fullscreen is
    // ignored.
    if (Renderer* renderer = Renderer::Current()) renderer->ApplyFullscreen(on);
    Changed();
}

void Display::ToggleFullscreen() {
    SetFullscreen(!IsFullscreen());
}

bool Display::IsFrameTimesShown() {
    return S().frameTimes;
}

void Display::SetFrameTimesShown(bool on) {
    if (S().frameTimes == on) return;
    S().frameTimes = on;
    Changed();
}

void Display::ToggleFrameTimes() {
    SetFrameTimesShown(!IsFrameTimesShown());
}

const WindowPlacement& Display::windowPlacement() {
    return S().placement;
}

void Display::RestoreWindowPlacement(const WindowPlacement& placement) {
    S().placement = placement;
    S().placementUnsaved = false;
}

void Display::NoteWindowPlacement(const WindowPlacement& placement) {
    // A fullscreen window covers the desktop: that is not where the window goes back to.
    if (S().fullscreen || placement.width <= 0 || placement.height <= 0 || placement == S().placement) return;
    S().placement = placement;
    S().placementUnsaved = true;
}

void Display::FlushPlacement() {
    if (!S().placementUnsaved) return;
    // Cleared before the listener runs, so a flush made from inside it does not report again.
    S().placementUnsaved = false;
    Changed();
}

void Display::SetOnChanged(std::function<void()> listener) {
    S().onChanged = std::move(listener);
}

void Display::Reset() {
    S() = State{};
}

float Display::PixelsPerPoint(int windowWidth, int outputWidth) {
    if (windowWidth <= 0 || outputWidth <= 0) return 1.0f;
    return static_cast<float>(outputWidth) / static_cast<float>(windowWidth);
}

void Display::SetInsets(const Insets& insets) {
    S().insets = insets;
}

ScreenRect Display::SafeArea(int screenWidth, int screenHeight) {
    const Insets& in = S().insets;
    const float w = static_cast<float>(screenWidth), h = static_cast<float>(screenHeight);
    float x0 = std::max(in.left, 0.0f), x1 = w - std::max(in.right, 0.0f);
    const float y0 = std::max(in.top, 0.0f), y1 = h - std::max(in.bottom, 0.0f);
    // On a 3840x1080 screen without insets the widest area is 2.4 * 1080 = 2592; the excess of
    // 1248 is split into 624 on each side, leaving x from 624 to 3216.
    const float widest = WIDEST_ASPECT * (y1 - y0);
    if (x1 - x0 > widest) {
        const float cut = (x1 - x0 - widest) / 2;
        x0 += cut;
        x1 -= cut;
    }
    // Insets larger than the screen give a zero size, not a negative one.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}
