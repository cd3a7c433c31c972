/*
 * Checks that display choices outlive a run of the game: fullscreen, the frame time overlay, and
 * the window's place and size. Each test changes Display or the save data, calls Restart to wipe
 * the display state and load it back, then reads the result. The store made in SetUp stays until
 * TearDown, so it carries the values from one simulated run to the next.
 */
#include "presentation/DisplaySettings.h"

#include "persistence/SaveSystem.h"
#include "platform/Display.h"
#include "support/FreshSaveStore.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

// A fresh save store; Restart forgets the display's state as a new run of the game would.
class DisplaySettingsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Display::Reset();
        // Made before Restore, so that the settings are read from this empty store.
        save = std::make_unique<FreshSaveStore>();
        DisplaySettings::Restore();
    }
    void TearDown() override {
        Display::Reset();
        save.reset();
    }
    static void Restart() {
        Display::Reset();
        DisplaySettings::Restore();
    }
    std::unique_ptr<FreshSaveStore> save;
};

TEST_F(DisplaySettingsTest, EachToggleIsSavedAndRestoredOnTheNextRun) {
    struct Case {
        std::string what;
        void (*toggle)();
        bool (*isOn)();
    };
    const std::vector<Case> cases = {
        {"fullscreen", &Display::ToggleFullscreen, &Display::IsFullscreen},
        {"frame times", &Display::ToggleFrameTimes, &Display::IsFrameTimesShown},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(c.isOn()) << c.what << " is off on a fresh install";
        c.toggle();
        Restart();
        EXPECT_TRUE(c.isOn()) << c.what << " comes back on";
        // Starts from the restored state, so the second half proves that a saved "on" is
        // overwritten by "off".
        c.toggle();
        Restart();
        EXPECT_FALSE(c.isOn()) << c.what << " comes back off";
    }
}

TEST_F(DisplaySettingsTest, TheWindowOpensWhereAndAsLargeAsItWasLeft) {
    int width = 1280, height = 720;
    DisplaySettings::SavedWindowSize(width, height);
    EXPECT_EQ(width, 1280) << "nothing saved: the size asked for";
    EXPECT_FALSE(Display::windowPlacement().hasPosition) << "nothing saved: the desktop places it";

    Display::NoteWindowPlacement({true, 240, 130, 1500, 900});
    Display::FlushPlacement();
    Restart();
    EXPECT_EQ(Display::windowPlacement(), (WindowPlacement{true, 240, 130, 1500, 900}));
    // Both variables still hold 1280 and 720 here, so 1500 and 900 can only come from the save.
    DisplaySettings::SavedWindowSize(width, height);
    EXPECT_EQ(width, 1500);
    EXPECT_EQ(height, 900);
}

TEST_F(DisplaySettingsTest, ANonsenseSavedSizeIsIgnored) {
    // In -5x700 and 90000x700 only the width is bad, yet the height must stay 720 too: the pair is
    // refused as a whole.
    for (const auto& [w, h] :
         std::vector<std::pair<int32_t, int32_t>>{{0, 0}, {-5, 700}, {100, 80}, {90000, 700}}) {
        SaveSystem::Instance().SaveData<int32_t>(DisplaySettings::WINDOW_WIDTH_KEY, w);
        SaveSystem::Instance().SaveData<int32_t>(DisplaySettings::WINDOW_HEIGHT_KEY, h);
        Restart();
        int width = 1280, height = 720;
        DisplaySettings::SavedWindowSize(width, height);
        EXPECT_EQ(width, 1280) << w << "x" << h;
        EXPECT_EQ(height, 720) << w << "x" << h;
    }
}

} // namespace
