// The daily bonus and exchange panels report to the real reference server: what it stores of each
// report, a report that outlives its closed panel, and a server that is down (the bonus stays).
#include "BuildSettings.h"
#include "e2e/RealServerFixture.h"
#include "persistence/ProgressSystem.h"
#include "persistence/SaveSystem.h"
#include "platform/Assets.h"
#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/TextLabel.h"
#include "rewards/DailyBonusManager.h"
#include "rewards/PanelObjects.h"

#include <gtest/gtest.h>

namespace {

// Clicks the buttons of the reward panels and checks each click from three sides: the rows in
// progress_reports, the lines the client logs, and the player's balances. A test sets up its saved
// values or balance, calls Open, then Press, which searches the panel opened last. Reports and
// AllDelivered wait for the network, so they come before the checks on rows and logged answers.
class BonusReportsTest : public RealServerFixture {
  protected:
    void SetUp() override {
        RealServerFixture::SetUp();
        Assets::SetRoot(ZORVANTIS_ASSETS_DIR);
        // A fixed time lets a test place the last accept an exact number of seconds earlier.
        DailyBonusManager::clock = [] { return int64_t{1'800'000'000}; };
        for (int32_t typeId = 1; typeId <= 11; ++typeId)
            ProgressSystem::Instance().GetProgressByType(typeId)->isUpdated = false;
        canvas = SceneManager::Instance().CreateObject("RewardsCanvas");
        canvas->AddComponent<Canvas>();
    }
    void TearDown() override {
        // The clock is static, so the fixed time would otherwise carry over into later tests in
        // the same process.
        DailyBonusManager::clock = nullptr;
        RealServerFixture::TearDown();
    }
    GameObject* Open(const char* templateName) {
        // Only the pointer is replaced here: a test that opens a second panel destroys the first
        // one itself.
        panel = SceneManager::Instance().Instantiate(templateName, {}, {}, &canvas->transform);
        StepFrames(2);
        return panel;
    }
    void Press(const std::string& name) {
        // Calls the button directly, without a pointer position, so the panel's place on the
        // canvas doesn't matter.
        PanelObjects::Find(*panel, name)->GetComponentInChildren<Button>(true)->Click();
    }
    std::vector<DatabaseRow> Reports() {
        // Querying earlier could miss a report still on its way. Sorting by to_type_id gives a
        // fixed row order whichever report is stored first.
        EXPECT_TRUE(AllDelivered());
        return Rows(
            "SELECT kind, from_type_id, from_amount, to_type_id, to_amount, exchange_code, multiplier, "
            "note, product_type, install_key FROM progress_reports ORDER BY to_type_id, id");
    }
    int Answers(const std::string& start) const {
        int n = 0;
        for (const auto& [level, message] : lines)
            if (message.starts_with(start)) ++n;
        return n;
    }

    GameObject* canvas = nullptr;
    GameObject* panel = nullptr;
};

TEST_F(BonusReportsTest, TheServerStoresEachRowOfADoubledDailyBonus) {
    // Four days so far and a last accept exactly 86400 seconds before the fixed clock make this
    // accept day 5, hence "streakDay 5" in both rows.
    SaveSystem::Instance().SaveData<int32_t>(SaveSystem::LOGIN_STREAK_KEY, 4);
    SaveSystem::Instance().SaveData<int64_t>(SaveSystem::LAST_ACCEPT_TIME_KEY, 1'800'000'000 - 86400);
    Open("DailyBonusContainer");
    Press("AcceptWithAdsButton");
    // The two travel side by side and may arrive in either order.
    const auto rows = Reports();
    ASSERT_EQ(rows.size(), 2u);
    // The install key isn't known in advance, so the last column is compared with itself and
    // checked for being non-empty below.
    EXPECT_EQ(rows[0], (DatabaseRow{"earned", "", "", "2", "20", "earned_daily_bonus", "2", "streakDay 5", "",
                                    rows[0].back()}));
    EXPECT_EQ(rows[1], (DatabaseRow{"earned", "", "", "4", "10", "earned_daily_bonus", "2", "streakDay 5", "",
                                    rows[1].back()}));
    EXPECT_FALSE(rows[0].back().empty()) << "the install key of the envelope";
    // Signed as the server checks: both were taken.
    EXPECT_EQ(Answers("Server response 200: "), 2);
}

TEST_F(BonusReportsTest, TheServerStoresAnExchangeAndTheReportOutlivesThePanelClosedAtOnce) {
    // The exchange takes 20 of the 25, which leaves the 5 checked at the end.
    ProgressSystem::Instance().SoftCurrency.Set(25);
    Open("ExchangeBonusContainer");
    Press("coins_to_super_weapon");
    // The menu closes the panel in the same frame: the report still goes out.
    panel->SetActive(false);
    const auto rows = Reports();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0], (DatabaseRow{"exchanged", "2", "20", "4", "1", "coins_to_super_weapon", "", "",
                                    "progress_currencies", rows[0].back()}));
    EXPECT_EQ(Answers("Server response 200: "), 1);
    EXPECT_EQ(ProgressSystem::Instance().SoftCurrency.Get(), 5);
}

TEST_F(BonusReportsTest, WithTheServerDownTheBonusAndTheExchangeStayDoneAndTheGameGoesOn) {
    server.Stop();
    Open("DailyBonusContainer");
    const int32_t soft = ProgressSystem::Instance().SoftCurrency.Get();
    Press("AcceptBonusButton");
    // True here means that no request is pending, not that one succeeded.
    EXPECT_TRUE(AllDelivered());
    EXPECT_EQ(ProgressSystem::Instance().SoftCurrency.Get(), soft + 2);
    auto* accept = PanelObjects::Find(*panel, "AcceptBonusButton");
    EXPECT_EQ(PanelObjects::FirstLabel(*accept)->text, "Accepted");
    EXPECT_FALSE(accept->GetComponent<Button>()->interactable);
    EXPECT_EQ(Answers("Server response 0: "), 1);

    SceneManager::Instance().Destroy(*panel);
    StepFrames(1);
    // The exchange costs 2, so 3 leaves 1, too little for another, and the button must be off.
    ProgressSystem::Instance().SoftCurrency.Set(3);
    Open("ExchangeBonusContainer");
    Press("coins_to_health");
    EXPECT_TRUE(AllDelivered());
    EXPECT_EQ(ProgressSystem::Instance().SoftCurrency.Get(), 1);
    EXPECT_FALSE(
        PanelObjects::Find(*panel, "coins_to_health")->GetComponentInChildren<Button>(true)->interactable);
    // Nothing is sent again later.
    StepFrames(120);
    // One request for the accepted bonus and one for the exchange; a retry during the 120 frames
    // would make it three.
    EXPECT_EQ(Answers("Client POST requested /api/v1/progress/"), 2);
}

} // namespace
