// The real level and settings screens laid out on the screens players have, from 4:3 to 21:9 and
// beyond, with and without a phone's notch: the HUD stays inside the safe area, its top row does not
// run into itself, the level shows the same height of the world, and the settings panels keep apart.
#include "platform/Camera2D.h"
#include "platform/Display.h"
#include "platform/Slider.h"
#include "platform/TextLabel.h"
#include "platform/Toggle.h"
#include "presentation/AudioSystem.h"
#include "support/RealSceneFixture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Lays out the level and settings scenes on screens of different shapes and compares the resulting
// rectangles. The layout tests open a scene once, then call Use for each screen, which sets the
// size and insets and runs a frame, and look rectangles up by object name. Inside tolerates a
// small rounding error while Overlap tolerates none. Display keeps static state, so the fixture
// resets it before and after each test. The settings tests also check that sliders and boxes reach
// the audio and display state, and that a box follows a change made elsewhere.
bool Inside(const ScreenRect& inner, const ScreenRect& outer) {
    // With this, a right edge at 1280.4 still fits a screen 1280 wide, and one at 1280.6 does not.
    constexpr float SLACK = 0.5f; // rounding of the canvas scale
    return inner.x >= outer.x - SLACK && inner.y >= outer.y - SLACK &&
           inner.x + inner.w <= outer.x + outer.w + SLACK && inner.y + inner.h <= outer.y + outer.h + SLACK;
}

bool Overlap(const ScreenRect& a, const ScreenRect& b) {
    // Strict comparisons let neighbours touch: a block ending at x 100 and one starting there do
    // not overlap, since 100 < 100 is false.
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

std::string Describe(const ScreenRect& r) {
    return "(" + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " + std::to_string(r.w) + " x " +
           std::to_string(r.h) + ")";
}

struct Screen {
    std::string what;
    int width, height;
    Display::Insets insets;
};

// Two tests pick entries by index, so the order matters: a new screen goes at the end, where the
// HUD test still picks it up.
const std::vector<Screen> SCREENS = {
    {"4:3", 1024, 768, {}},
    {"16:9", 1280, 720, {}},
    {"21:9", 2560, 1080, {}},
    {"32:9", 3840, 1080, {}},
    {"a phone with a notch on the left", 2400, 1080, {110, 0, 0, 40}},
};

class DisplayLayoutTest : public RealSceneFixture {
  protected:
    void SetUp() override {
        RealSceneFixture::SetUp();
        Display::Reset();
    }
    void TearDown() override {
        Display::Reset();
        RealSceneFixture::TearDown();
    }
    void Use(const Screen& screen) {
        // Size and insets are both set before the frame runs, so no frame sees the new size with
        // the last screen's insets.
        Application::SetScreenSize(screen.width, screen.height);
        Display::SetInsets(screen.insets);
        Frame();
    }
    // Every shown element of the HUD but the backdrops that cover the whole screen.
    static void CollectShown(const GameObject& object, std::vector<const GameObject*>& out) {
        for (const Transform* child : object.transform.children()) {
            const GameObject& o = child->gameObject();
            // A hidden object is skipped with its whole subtree.
            if (!o.activeInHierarchy()) continue;
            const auto* rt = o.GetComponent<RectTransform>();
            // Only a direct child of the canvas object whose anchors span 0 to 1 both ways counts
            // as a backdrop; a stretched element deeper down is still collected. The children of a
            // backdrop are skipped with it.
            const bool backdrop = rt && rt->anchorMin.x <= 0 && rt->anchorMin.y <= 0 &&
                                  rt->anchorMax.x >= 1 && rt->anchorMax.y >= 1 &&
                                  object.GetComponent<Canvas>();
            if (backdrop) continue;
            if (rt) out.push_back(&o);
            // Runs even for an object without a RectTransform, which is not listed itself but may
            // hold elements that are.
            CollectShown(o, out);
        }
    }
};

TEST_F(DisplayLayoutTest, TheHudStaysInsideTheSafeAreaOnEveryScreen) {
    Open("Gameplay");
    GameObject* hud = SceneManager::Instance().Find("GameplayHUD");
    ASSERT_NE(hud, nullptr);
    const std::vector<std::string> topRow = {"Stats", "CoinIcon", "CountLeftFlashesFrame", "PauseButton"};
    for (const Screen& screen : SCREENS) {
        Use(screen);
        const ScreenRect safe = Display::SafeArea(screen.width, screen.height);
        std::vector<const GameObject*> shown;
        CollectShown(*hud, shown);
        // Without this floor an empty or mostly hidden HUD would pass, as the loop below would
        // have little to check.
        ASSERT_GT(shown.size(), 10u) << screen.what;
        for (const GameObject* o : shown) {
            const ScreenRect r = o->GetComponent<RectTransform>()->ScreenRectangle();
            EXPECT_TRUE(Inside(r, safe)) << screen.what << ": " << o->name << " at " << Describe(r)
                                         << " is outside the safe area " << Describe(safe);
        }
        for (size_t i = 0; i < topRow.size(); ++i)
            for (size_t j = i + 1; j < topRow.size(); ++j)
                EXPECT_FALSE(Overlap(RectOf(topRow[i]), RectOf(topRow[j])))
                    << screen.what << ": " << topRow[i] << " runs into " << topRow[j];
        // The level shows the same height of the world on every screen; a wider one shows more of it.
        const Camera2D* camera = Camera2D::main();
        ASSERT_NE(camera, nullptr);
        // Screen y grows downwards and world y upwards, so the top row minus the bottom row gives
        // a positive height.
        const float shownHeight =
            camera->ScreenToWorld({0, 0}, screen.width, screen.height).y -
            camera->ScreenToWorld({0, static_cast<float>(screen.height)}, screen.width, screen.height).y;
        EXPECT_NEAR(shownHeight, camera->visibleHeight, 1e-3f) << screen.what;
    }
}

TEST_F(DisplayLayoutTest, ThePauseDimStillCoversTheWholeScreen) {
    Open("Gameplay");
    Key(KeyCode::Space); // START
    Key(KeyCode::Escape);
    for (const Screen& screen : {SCREENS[2], SCREENS[3]}) {
        Use(screen);
        // The panel stays open while the screen changes. The dim must fill the full width, 2560
        // and then 3840, while the resume button must stay inside the safe area.
        const ScreenRect dim = RectOf("PausePanel");
        EXPECT_FLOAT_EQ(dim.x, 0) << screen.what;
        EXPECT_FLOAT_EQ(dim.w, static_cast<float>(screen.width)) << screen.what;
        EXPECT_TRUE(Inside(RectOf("ResumePauseButton"), Display::SafeArea(screen.width, screen.height)))
            << screen.what;
    }
}

TEST_F(DisplayLayoutTest, TheSettingsPanelsKeepApartAndTheSlidersShowPercentages) {
    Open("SettingsScene");
    for (const Screen& screen : {SCREENS[0], SCREENS[1], SCREENS[2]}) {
        Use(screen);
        const std::vector<std::string> blocks = {"VolumePanel", "SettingsDisplayPanel", "MenuButton",
                                                 "Title"};
        for (size_t i = 0; i < blocks.size(); ++i) {
            EXPECT_TRUE(Inside(RectOf(blocks[i]),
                               {0, 0, static_cast<float>(screen.width), static_cast<float>(screen.height)}))
                << screen.what << ": " << blocks[i];
            // Starting at i + 1 compares each pair once: four blocks make six pairs.
            for (size_t j = i + 1; j < blocks.size(); ++j)
                EXPECT_FALSE(Overlap(RectOf(blocks[i]), RectOf(blocks[j])))
                    << screen.what << ": " << blocks[i] << " runs into " << blocks[j];
        }
        // The display panel takes the right half, below the sliders; the left half is free.
        EXPECT_GE(RectOf("SettingsDisplayPanel").x, static_cast<float>(screen.width) / 2) << screen.what;
        EXPECT_GE(RectOf("SettingsDisplayPanel").y, RectOf("VolumePanel").y + RectOf("VolumePanel").h)
            << screen.what;
    }
    Use(SCREENS[1]);
    const auto percent = [](const char* label) {
        return SceneManager::Instance().Find(label)->GetComponent<TextLabel>()->text;
    };
    EXPECT_EQ(percent("MasterVolumePercent"), "100%");
    SceneManager::Instance().Find("MasterVolume")->GetComponent<Slider>()->SetValue(0.5f);
    // 25.4 percent is shown as 25%, so this value tells the rounded label from the exact volume
    // checked below.
    SceneManager::Instance().Find("MusicVolume")->GetComponent<Slider>()->SetValue(0.254f);
    SceneManager::Instance().Find("SFXVolume")->GetComponent<Slider>()->SetValue(0.0f);
    Frame();
    EXPECT_EQ(percent("MasterVolumePercent"), "50%");
    EXPECT_EQ(percent("MusicVolumePercent"), "25%");
    EXPECT_EQ(percent("SFXVolumePercent"), "0%");
    ASSERT_TRUE(AudioSystem::Instance);
    // Master times music is 0.5 * 0.254 = 0.127; going by the label's 25% would give 0.125 and
    // fail.
    EXPECT_FLOAT_EQ(AudioSystem::Instance->musicSource->volume(), 0.5f * 0.254f);
}

TEST_F(DisplayLayoutTest, TheSettingsBoxesAnswerClicksAndFollowTheKeys) {
    Open("SettingsScene");
    const auto centre = [](const char* name) {
        const ScreenRect r = RectOf(name);
        return Vec2{r.x + r.w / 2, r.y + r.h / 2};
    };
    Click(centre("FullscreenToggle"));
    EXPECT_TRUE(Display::IsFullscreen());
    Click(centre("FrameTimesToggle"));
    EXPECT_TRUE(Display::IsFrameTimesShown());
    Click(centre("MuteToggle"));
    ASSERT_TRUE(AudioSystem::Instance);
    EXPECT_TRUE(AudioSystem::Instance->IsMuted());
    EXPECT_FLOAT_EQ(AudioSystem::Instance->musicSource->volume(), 0.0f);

    // F11 pressed while the screen shows: the box follows the display.
    Display::ToggleFullscreen();
    // The first click left fullscreen on, so the toggle turns it off; the box catches up by the
    // end of this frame.
    Frame();
    EXPECT_FALSE(SceneManager::Instance().Find("FullscreenToggle")->GetComponent<Toggle>()->IsOn());
}

} // namespace
