// The daily bonus and exchange panels opened through the rewards menu of a running level 1, and tomorrow's
// bonus on the main menu, as PNGs in the build's screenshots/ for people to look at.
#include "persistence/ProgressSystem.h"
#include "persistence/SaveSystem.h"
#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/RectTransform.h"
#include "platform/SceneManager.h"
#include "rewards/DailyBonusManager.h"
#include "rewards/MarketingManager.h"
#include "rewards/PanelObjects.h"
#include "support/HeadlessScreenshots.h"
#include "support/LogCapture.h"
#include "support/ReplayRun.h"

#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Level 1 started.
void StartLevel(ReplayRun& run) {
    // The key goes down in one frame and up in the next, so the level sees a full press. The idle
    // frames after it let the start finish before a caller takes its first picture.
    run.Frame([](int64_t) { Input::SetKey(KeyCode::Return, true); });
    run.Frame([](int64_t) { Input::SetKey(KeyCode::Return, false); });
    for (int i = 0; i < 20; ++i)
        run.Frame(nullptr);
}

// Opens the panel through the level's own rewards menu, as its menu button does.
GameObject* OpenPanel(ReplayRun& run, const char* button, const char* name) {
    // Returns null when there is no rewards manager or the panel is not found, so callers assert
    // on the result before using it. The 40 idle frames give the panel time to appear.
    if (!MarketingManager::Instance) return nullptr;
    MarketingManager::Instance->DisplayContainerByButtonNameAndHideOtherContainers(button, false);
    for (int i = 0; i < 40; ++i)
        run.Frame(nullptr);
    return SceneManager::Instance().Find(name);
}

// How far the frame moved from `before` inside the object's rectangle, as a mean channel change.
double ChangeInside(const std::vector<uint32_t>& before, const std::vector<uint32_t>& after, GameObject& o) {
    // Both frames must hold 1280 by 720 pixels, row after row. The result is on the 0 to 255 scale
    // of a channel: a single pixel whose three channels change by 30, 0 and 0 gives 10.
    const ScreenRect r = o.GetComponent<RectTransform>()->ScreenRectangle();
    double sum = 0;
    int n = 0;
    // The rectangle is cut to the screen, since a panel reaching past an edge would otherwise
    // index outside the frames.
    for (int y = std::max(0, int(r.y)); y < std::min(720, int(r.y + r.h)); ++y)
        for (int x = std::max(0, int(r.x)); x < std::min(1280, int(r.x + r.w)); ++x) {
            // Row y starts at y times 1280, so the pixel at x 5, y 2 is entry 2565.
            const uint32_t a = before[size_t(y) * 1280 + size_t(x)], b = after[size_t(y) * 1280 + size_t(x)];
            // The three shifts pick the colour channels; the top byte is left out of the
            // comparison.
            for (int s : {0, 8, 16})
                sum += std::abs(int((a >> s) & 0xff) - int((b >> s) & 0xff));
            n += 3;
        }
    // A rectangle wholly off the screen covers no pixels and gives 0 instead of a division by
    // zero.
    return n ? sum / n : 0;
}

// Calls the button's click directly, without a pointer event, then runs one frame so that its
// effect can show. The button may sit on the object itself or on a child, and must exist.
void Press(ReplayRun& run, GameObject& button) {
    button.GetComponentInChildren<Button>(true)->Click();
    run.Frame(nullptr);
}

TEST(BonusPanelsLooks, TheDailyBonusPanelOverALevel) {
    HeadlessScreenshots shots;
    if (!shots.Open("daily bonus")) GTEST_SKIP() << "no headless renderer";
    {
        // The log capture is declared before the run and so outlives it. The enclosing block ends
        // both while the renderer is still open.
        LogCapture log;
        ReplayRun run("Gameplay", 0);
        // Three days accepted, the last a day ago: day 4 is today's.
        SaveSystem::Instance().SaveData<int32_t>(SaveSystem::LOGIN_STREAK_KEY, 3);
        SaveSystem::Instance().SaveData<int64_t>(
            SaveSystem::LAST_ACCEPT_TIME_KEY, DailyBonusManager::Now() - DailyBonusManager::SECONDS_IN_DAY);
        StartLevel(run);
        // The level is captured before the panel opens, as the baseline for the comparison below.
        const std::vector<uint32_t> level = shots.Pixels();
        GameObject* panel = OpenPanel(run, "DayByDayButton", "DailyBonusContainer");
        ASSERT_NE(panel, nullptr);
        EXPECT_TRUE(shots.Shot("daily_bonus_panel.png"));
        // Finding the panel object does not prove it was drawn, so the pixels under it must also
        // differ from the bare level, by more than 10 of 255 on average.
        EXPECT_GT(ChangeInside(level, shots.Pixels(), *panel), 10);
        Press(run, *PanelObjects::Find(*panel, "AcceptBonusButton"));
        EXPECT_TRUE(shots.Shot("daily_bonus_panel_accepted.png"));
        EXPECT_TRUE(log.Errors().empty());
    }
    shots.Close();
}

TEST(BonusPanelsLooks, TheExchangePanelOverALevelWithItsIconInFlight) {
    HeadlessScreenshots shots;
    if (!shots.Open("exchange")) GTEST_SKIP() << "no headless renderer";
    {
        LogCapture log;
        ReplayRun run("Gameplay", 0);
        ProgressSystem::Instance().SoftCurrency.Set(12);
        StartLevel(run);
        const std::vector<uint32_t> level = shots.Pixels();
        GameObject* panel = OpenPanel(run, "ExchangeContainerButton", "ExchangeBonusContainer");
        ASSERT_NE(panel, nullptr);
        EXPECT_TRUE(shots.Shot("exchange_panel.png"));
        EXPECT_GT(ChangeInside(level, shots.Pixels(), *panel), 10);
        Press(run, *PanelObjects::Find(*panel, "coins_to_health"));
        // The wait has to end while the icon is still travelling: LootImage must be in the scene
        // when the picture is taken.
        for (int i = 0; i < 25; ++i)
            run.Frame(nullptr);
        EXPECT_NE(SceneManager::Instance().Find("LootImage"), nullptr);
        EXPECT_TRUE(shots.Shot("exchange_panel_icon_flight.png"));
        EXPECT_TRUE(log.Errors().empty());
    }
    shots.Close();
}

TEST(BonusPanelsLooks, TomorrowsBonusOnTheMainMenusExit) {
    HeadlessScreenshots shots;
    if (!shots.Open("tomorrow's bonus")) GTEST_SKIP() << "no headless renderer";
    {
        ReplayRun run("MainMenu", ReplayRun::MAIN_MENU_FRAME);
        SaveSystem::Instance().SaveData<int32_t>(SaveSystem::LOGIN_STREAK_KEY, 4);
        for (int i = 0; i < 30; ++i)
            run.Frame(nullptr);
        Press(run, *SceneManager::Instance().Find("ExitButton"));
        for (int i = 0; i < 20; ++i)
            run.Frame(nullptr);
        // This check does not stop the test, so the picture is still taken when the popup is
        // absent and shows what was there instead.
        EXPECT_TRUE(SceneManager::Instance().Find("PopupMessage") != nullptr);
        EXPECT_TRUE(shots.Shot("main_menu_tomorrows_bonus.png"));
    }
    shots.Close();
}

} // namespace
