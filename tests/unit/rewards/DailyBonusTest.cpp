// The daily bonus panel from its real template: the wait on the real clock, the streak and its
// 8-day cycle, the doubled bonus, the reports, and tomorrow's bonus on the main menu's exit.
#include "ads/AdsManager.h"
#include "foundation/SceneObjectNamesEnum.h"
#include "persistence/SaveSystem.h"
#include "platform/PreferenceStore.h"
#include "server_api/GameStatsSystem.h"
#include "unit/rewards/BonusPanelFixture.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace {

// Opens the daily bonus panel over a save the test writes. The panel reads the save and the clock
// when it opens, so a test calls Saved first and then opens or reopens it, and reads the outcome
// from cells, buttons, balances and logged requests.
class DailyBonusTest : public BonusPanelFixture {
  protected:
    void OpenDaily() { OpenPanel("DailyBonusContainer"); }
    // The save of a player whose last acceptance was `ago` seconds back, on streak day `streak`.
    void Saved(int32_t streak, int64_t ago) {
        SaveSystem::Instance().SaveData<int32_t>(SaveSystem::LOGIN_STREAK_KEY, streak);
        // Measured back from the test's clock; a negative value puts the acceptance in the future.
        SaveSystem::Instance().SaveData<int64_t>(SaveSystem::LAST_ACCEPT_TIME_KEY, now - ago);
    }
    // A cell is locked while its LockBg child is active; the cell itself stays in place either
    // way.
    bool Locked(int day) {
        return Object("DayCell" + std::to_string(day)).transform.Find("LockBg")->gameObject().activeSelf();
    }
    bool Shown(int day, const char* badge) {
        return Object("DayCell" + std::to_string(day)).transform.Find(badge)->gameObject().activeSelf();
    }
    std::string Badge(int day, const char* badge) {
        GameObject& b = Object("DayCell" + std::to_string(day)).transform.Find(badge)->gameObject();
        return PanelObjects::FirstLabel(b)->text;
    }
    std::vector<std::string> DayNumbers() {
        std::vector<std::string> out;
        for (int d = 1; d <= 8; ++d)
            out.push_back(Text("Day" + std::to_string(d)));
        return out;
    }
    bool CanAccept() { return ButtonOf("AcceptBonusButton").interactable; }
};

TEST_F(DailyBonusTest, AFreshInstallShowsDayOneAndAcceptingGrantsItOnceWithOneReport) {
    // The stats object exists before the acceptance, so it can record the action checked below.
    auto* stats = SceneManager::Instance().CreateObject("GameStatsSystem")->AddComponent<GameStatsSystem>();
    OpenDaily();
    EXPECT_EQ(Text("TodayDay"), "Day 1");
    EXPECT_FALSE(Locked(1));
    for (int d = 2; d <= 8; ++d)
        EXPECT_TRUE(Locked(d)) << d;
    // The table's amounts, one badge per row: day 1 pays Electrons only, day 4 both.
    EXPECT_TRUE(Shown(1, "VCoin"));
    EXPECT_FALSE(Shown(1, "SCoin"));
    EXPECT_EQ(Badge(1, "VCoin"), "+2");
    EXPECT_EQ(Badge(4, "VCoin"), "+8");
    EXPECT_EQ(Badge(4, "SCoin"), "+5");
    EXPECT_EQ(Badge(8, "SCoin"), "+15");
    EXPECT_TRUE(CanAccept());
    EXPECT_EQ(Text("AcceptBonusButton"), "Accept");
    EXPECT_EQ(Text("AcceptWithAdsButton"), "2x");
    EXPECT_TRUE(ButtonOf("AcceptWithAdsButton").interactable);

    const int32_t before = Soft();
    Press("AcceptBonusButton");
    EXPECT_EQ(Soft(), before + 2);
    EXPECT_EQ(SaveSystem::Instance().LoadData<int32_t>(SaveSystem::LOGIN_STREAK_KEY, 0), 1);
    // The saved moment is the test's clock, not the machine's, and the next wait is measured from
    // it.
    EXPECT_EQ(SaveSystem::Instance().LoadData<int64_t>(SaveSystem::LAST_ACCEPT_TIME_KEY, 0), START);
    EXPECT_FALSE(CanAccept());
    EXPECT_FALSE(ButtonOf("AcceptWithAdsButton").interactable);
    EXPECT_EQ(Text("AcceptBonusButton"), "Accepted");
    EXPECT_EQ(stats->lastActionId(), GameStatsSystem::ACTION_DAILY_BONUS);
    EXPECT_EQ(stats->lastActionDescription(), "muliplier:1, streakDays:1");

    // A second press on the disabled button grants nothing.
    Press("AcceptBonusButton");
    EXPECT_EQ(Soft(), before + 2);
    const auto sent = Sent("/api/v1/progress/earned");
    ASSERT_EQ(sent.size(), 1u);
    // Keys takes the first seven in their order, so this fixes the order of the body's start and
    // leaves any later key unchecked.
    EXPECT_EQ(Keys(sent[0], 7), (std::vector<std::string>{"from_progress_type_id", "from_progress_amount",
                                                          "to_progress_type_id", "to_progress_amount",
                                                          "exchange_code", "multiplier", "note"}));
    // Numbers travel as strings, and the two "from" fields are present but empty because a bonus
    // is paid for with nothing.
    for (const auto& [key, text] :
         std::vector<std::pair<std::string, std::string>>{{"from_progress_type_id", ""},
                                                          {"from_progress_amount", ""},
                                                          {"to_progress_type_id", "2"},
                                                          {"to_progress_amount", "2"},
                                                          {"exchange_code", "earned_daily_bonus"},
                                                          {"multiplier", "1"},
                                                          {"note", "streakDay 1"}}) {
        // Stops the test on a missing or non-string field, before the next line reads it.
        ASSERT_TRUE(sent[0].Find(key) && sent[0].Find(key)->IsString()) << key;
        EXPECT_EQ(sent[0].Find(key)->GetString(), text) << key;
    }
}

TEST_F(DailyBonusTest, TheNextBonusComesAfterExactlyOneDayOnTheRealClock) {
    struct Case {
        int64_t ago;
        bool available;
    };
    // A clock set back before the last acceptance keeps the bonus waiting.
    for (const Case c : {Case{DAY - 1, false}, Case{DAY, true}, Case{DAY + 5000, true}, Case{-3600, false}}) {
        // One second short of a day still waits and the full day is enough, so the limit itself
        // counts as available. The -3600 case has its last acceptance an hour ahead of the clock.
        Saved(1, c.ago);
        if (!panel)
            OpenDaily();
        else
            Reopen();
        EXPECT_EQ(CanAccept(), c.available) << c.ago;
        EXPECT_EQ(Text("AcceptBonusButton"), c.available ? "Accept" : "Accepted") << c.ago;
        // While waiting, the title keeps the day last accepted, 1; once the bonus is ready it
        // moves on to the streak plus one, 2.
        EXPECT_EQ(Text("TodayDay"), c.available ? "Day 2" : "Day 1") << c.ago;
        EXPECT_EQ(Locked(2), !c.available) << c.ago;
    }
}

TEST_F(DailyBonusTest, APanelLeftOpenAcrossTheEndOfTheWaitIsRedrawnOnlyWhenOpenedAgain) {
    Saved(1, DAY - 10);
    OpenDaily();
    EXPECT_FALSE(CanAccept());
    // Now exactly one day has passed since the acceptance, but a running frame alone does not look
    // at the clock again.
    now += 10;
    Frame();
    EXPECT_FALSE(CanAccept());
    Reopen();
    EXPECT_TRUE(CanAccept());
}

TEST_F(DailyBonusTest, TheStreakNumbersTheCellsByCycleAndWrapsToDayOneAfterDayEight) {
    struct Case {
        int32_t streak; // saved before this acceptance
        std::string today;
        int firstNumber;
        int cycleDay;
        int32_t soft, super;
    };
    // With a saved streak s, the title is s + 1, the first cell is s / 8 * 8 + 1 in whole numbers
    // and the cycle day is s % 8 + 1. For 11 that gives Day 12, cells from 9 and row 4, which pays
    // 8 and 5.
    const Case cases[] = {
        {6, "Day 7", 1, 7, 20, 10},  // the 7th acceptance
        {7, "Day 8", 1, 8, 25, 15},  // the 8th still reads 1 Day to 8 Day
        {8, "Day 9", 9, 1, 2, 0},    // the 9th grants day 1's row again
        {11, "Day 12", 9, 4, 8, 5},  // the streak day, not the cycle day
        {16, "Day 17", 17, 1, 2, 0}, // the third cycle
    };
    for (const Case& c : cases) {
        // The round before has just accepted a bonus, so the save is put back a full day or the
        // button would stay disabled.
        Saved(c.streak, DAY);
        if (!panel)
            OpenDaily();
        else
            Reopen();
        EXPECT_EQ(Text("TodayDay"), c.today);
        std::vector<std::string> expected;
        for (int d = 0; d < 8; ++d)
            expected.push_back(std::to_string(c.firstNumber + d) + " Day");
        EXPECT_EQ(DayNumbers(), expected) << c.today;
        for (int d = 1; d <= 8; ++d)
            EXPECT_EQ(Locked(d), d > c.cycleDay) << c.today << " cell " << d;
        // Balances carry over from case to case, so the grant is checked as a difference.
        const int32_t soft = Soft(), super = Super();
        Press("AcceptBonusButton");
        EXPECT_EQ(Soft() - soft, c.soft) << c.today;
        EXPECT_EQ(Super() - super, c.super) << c.today;
        // The saved streak keeps counting past 8; only the choice of cell and row wraps.
        EXPECT_EQ(SaveSystem::Instance().LoadData<int32_t>(SaveSystem::LOGIN_STREAK_KEY, 0), c.streak + 1);
    }
}

TEST_F(DailyBonusTest, ADayOfTwoRowsPostsOneReportPerRowAndAMissedWeekDoesNotResetTheStreak) {
    // Three acceptances, then a week away: the next is the 4th streak day.
    Saved(3, 7 * DAY);
    OpenDaily();
    EXPECT_EQ(Text("TodayDay"), "Day 4");
    Press("AcceptBonusButton");
    const auto sent = Sent("/api/v1/progress/earned");
    // Day 4 pays two currencies, so it sends two reports: type 2 carries the 8 Electrons and type
    // 4 the 5 Super weapon.
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].Find("to_progress_type_id")->GetString(), "2");
    EXPECT_EQ(sent[0].Find("to_progress_amount")->GetString(), "8");
    EXPECT_EQ(sent[1].Find("to_progress_type_id")->GetString(), "4");
    EXPECT_EQ(sent[1].Find("to_progress_amount")->GetString(), "5");
    for (const auto& s : sent)
        EXPECT_EQ(s.Find("note")->GetString(), "streakDay 4");
}

TEST_F(DailyBonusTest, TheTwoTimesButtonDoublesTheBonusWhetherOrNotAnAdCouldBeShown) {
    for (bool withAds : {false, true}) {
        // The first round runs with no ads manager at all, the second with one in the scene; the
        // bonus must double in both.
        AdsManager::Instance.reset();
        if (withAds)
            AdsManager::Instance = SceneManager::Instance().CreateObject("Ads")->AddComponent<AdsManager>();
        Saved(withAds ? 1 : 0, DAY);
        if (!panel)
            OpenDaily();
        else
            Reopen();
        const int32_t soft = Soft();
        // The log keeps the reports of the earlier round, so the new one is counted on top of them
        // and read from the end.
        const size_t reports = Sent("/api/v1/progress/earned").size();
        Press("AcceptWithAdsButton");
        EXPECT_EQ(Soft() - soft, withAds ? 10 : 4) << withAds; // day 2 pays 5, day 1 pays 2
        const auto sent = Sent("/api/v1/progress/earned");
        ASSERT_EQ(sent.size(), reports + 1);
        EXPECT_EQ(sent.back().Find("multiplier")->GetString(), "2");
        EXPECT_EQ(sent.back().Find("to_progress_amount")->GetString(), withAds ? "10" : "4");
        EXPECT_FALSE(ButtonOf("AcceptWithAdsButton").interactable);
        EXPECT_EQ(Text("AcceptBonusButton"), "Accepted");
    }
    // The instance is static and outlives this test, so it is cleared for the tests that follow.
    AdsManager::Instance.reset();
}

TEST_F(DailyBonusTest, TheWaitSurvivesARestartOfTheGame) {
    OpenDaily();
    Press("AcceptBonusButton");
    // A new run: the store closed and opened again, nothing of this one kept in memory.
    SceneManager::Instance().Reset();
    // Closing the store and opening the same folder again makes the panel depend on what was
    // really written to disk.
    PreferenceStore::Instance().Close();
    FreshSaveStore::ForgetSession();
    PreferenceStore::Instance().Open(save->Dir().String());
    // The scene reset removed the canvas and the panel, so both pointers are renewed before
    // anything is opened.
    SetUpCanvasAgain();
    // Two halves add up to exactly one day since the acceptance: the first still waits, the second
    // makes Day 2 available.
    now += DAY / 2;
    OpenDaily();
    EXPECT_FALSE(CanAccept());
    EXPECT_EQ(Text("TodayDay"), "Day 1");
    now += DAY / 2;
    Reopen();
    EXPECT_TRUE(CanAccept());
    EXPECT_EQ(Text("TodayDay"), "Day 2");
}

TEST_F(DailyBonusTest, AMissingCellIsLoggedAndTheRestOfThePanelIsDrawn) {
    OpenDaily();
    // The cell goes after the first drawing, so the error comes from the redraw when the panel is
    // reopened.
    SceneManager::Instance().Destroy(Object("DayCell3"));
    Frame();
    Saved(1, DAY);
    Reopen();
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"DayCell3 not found!"});
    // Cells on both sides of the gap are checked: 2 is open and 4 locked, so drawing did not stop
    // at the missing 3.
    EXPECT_FALSE(Locked(2));
    EXPECT_TRUE(Locked(4));
    EXPECT_TRUE(CanAccept());
}

TEST(DailyBonusRules, TomorrowsBonusTextsAndTheDayLoop) {
    using D = DailyBonusManager::DayEnum;
    EXPECT_EQ(DailyBonusManager::MakeBonusDetails(D::Day1), "2 Electrons");
    EXPECT_EQ(DailyBonusManager::MakeBonusDetails(D::Day4), "8 Electrons,\n5 Super weapon");
    EXPECT_EQ(DailyBonusManager::GetNextDayInLoop(D::Day7), D::Day8);
    EXPECT_EQ(DailyBonusManager::GetNextDayInLoop(D::Day8), D::Day1);
    // The loop is (day - 1) % 8, counted from Day1: 9 gives 0, the first day, and 16 gives 7, the
    // eighth. Taking 16 % 8 directly would give 0 and miss Day8.
    EXPECT_EQ(DailyBonusManager::DayToEnum(9), D::Day1);
    EXPECT_EQ(DailyBonusManager::DayToEnum(16), D::Day8);
}

// Uses the real scenes without the bonus panel's canvas, since the text belongs to the main menu.
class TomorrowsBonusTest : public RealSceneFixture {};

TEST_F(TomorrowsBonusTest, TheMainMenusExitShowsTheDayAfterTheLastAcceptedOne) {
    struct Case {
        int32_t streak;
        std::string text;
    };
    // The day is the streak wrapped by 8, plus one: 0 gives day 1, 3 gives day 4, and 9 gives day
    // 2 with its 5 Electrons.
    for (const Case& c : {Case{0, "Tomorrow's bonus \n2 Electrons"},
                          Case{3, "Tomorrow's bonus \n8 Electrons,\n5 Super weapon"},
                          Case{9, "Tomorrow's bonus \n5 Electrons"}}) {
        // Saved before the scene opens, so the menu starts with this streak in each round.
        SaveSystem::Instance().SaveData<int32_t>(SaveSystem::LOGIN_STREAK_KEY, c.streak);
        Open("MainMenu");
        GameObject* popup = SceneManager::Instance().Find("PopupMessage", true);
        ASSERT_NE(popup, nullptr);
        EXPECT_FALSE(popup->activeInHierarchy());
        const ScreenRect exit = RectOf("ExitButton");
        Click({exit.x + exit.w / 2, exit.y + exit.h / 2});
        EXPECT_TRUE(popup->activeInHierarchy()) << c.streak;
        EXPECT_EQ(PanelObjects::FirstLabel(*PanelObjects::Find(*popup, "PopupText"))->text, c.text);
    }
}

} // namespace

namespace {

// The bonus panels' code finds its objects by name: each name must be in a scene or template file.
TEST(BonusPanelNames, EveryNameTheCodeLooksUpIsInTheGamesFiles) {
    // The files are joined into one text, so a name counts as found wherever it appears; the test
    // does not tie it to a certain panel.
    std::string all;
    for (const char* folder : {"scenes", "templates"})
        for (const auto& entry :
             std::filesystem::directory_iterator(std::filesystem::path(ZORVANTIS_ASSETS_DIR) / folder)) {
            std::ifstream in(entry.path());
            all.append(std::istreambuf_iterator<char>(in), {});
        }
    // The search is for the literal text with one space after the colon, so the files must keep
    // that formatting. The closing quote keeps DayCell1 from matching a longer name such as
    // DayCell10.
    for (std::string_view name : BonusPanelNamesEnum::lookedUp)
        EXPECT_NE(all.find("\"name\": \"" + std::string(name) + "\""), std::string::npos) << name;
}

} // namespace
