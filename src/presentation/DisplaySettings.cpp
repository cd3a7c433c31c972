/*
 * Carries the display state between Display and the save store. Restore reads the stored values,
 * applies them and then registers Save as the change callback; Save writes the current state back.
 */
#include "presentation/DisplaySettings.h"

#include "persistence/SaveSystem.h"
#include "platform/Display.h"

namespace {
// Both sides must lie within 320 to 16384, so 1280 x 200 is refused, as is the 0 that stands for
// nothing saved.
bool SaneSize(int32_t w, int32_t h) {
    return w >= DisplaySettings::MIN_WINDOW_SIDE && h >= DisplaySettings::MIN_WINDOW_SIDE && w <= 16384 &&
           h <= 16384;
}
} // namespace

void DisplaySettings::Restore() {
    SaveSystem& save = SaveSystem::Instance();
    // The callback is off while values are applied; otherwise a change could trigger Save and
    // overwrite window values not yet read.
    Display::SetOnChanged(nullptr);
    Display::SetFullscreen(save.LoadData(FULLSCREEN_KEY, false));
    Display::SetFrameTimesShown(save.LoadData(FRAME_TIMES_KEY, false));
    WindowPlacement placement;
    const int32_t w = save.LoadData<int32_t>(WINDOW_WIDTH_KEY, 0),
                  h = save.LoadData<int32_t>(WINDOW_HEIGHT_KEY, 0);
    if (SaneSize(w, h)) {
        placement.width = w;
        placement.height = h;
    }
    // Zero is a valid coordinate, so presence is asked by key.
    if (save.HasKey(WINDOW_X_KEY) && save.HasKey(WINDOW_Y_KEY)) {
        placement.hasPosition = true;
        placement.x = save.LoadData<int32_t>(WINDOW_X_KEY, 0);
        placement.y = save.LoadData<int32_t>(WINDOW_Y_KEY, 0);
    }
    Display::RestoreWindowPlacement(placement);
    Display::SetOnChanged([] { Save(); });
}

void DisplaySettings::Save() {
    SaveSystem& save = SaveSystem::Instance();
    save.SaveData(FULLSCREEN_KEY, Display::IsFullscreen());
    save.SaveData(FRAME_TIMES_KEY, Display::IsFrameTimesShown());
    const WindowPlacement& p = Display::windowPlacement();
    // An unusable size leaves the previously stored one in place.
    if (SaneSize(p.width, p.height)) {
        save.SaveData<int32_t>(WINDOW_WIDTH_KEY, p.width);
        save.SaveData<int32_t>(WINDOW_HEIGHT_KEY, p.height);
    }
    if (p.hasPosition) {
        save.SaveData<int32_t>(WINDOW_X_KEY, p.x);
        save.SaveData<int32_t>(WINDOW_Y_KEY, p.y);
    }
}

// Reads Display's placement, not the store, so Restore has to run first.
void DisplaySettings::SavedWindowSize(int& width, int& height) {
    const WindowPlacement& p = Display::windowPlacement();
    if (p.width > 0 && p.height > 0) {
        width = p.width;
        height = p.height;
    }
}
