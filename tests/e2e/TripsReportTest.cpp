// Starting a trip plan reports it to the reference server, with the chosen trips as the report's
// extra parameters; with no server the plan runs all the same.
#include "BuildSettings.h"
#include "e2e/RealServerFixture.h"
#include "e2e/ServerRelay.h"
#include "persistence/ProgressSystem.h"
#include "platform/Assets.h"
#include "server_api/GameStatsSystem.h"
#include "server_api/JsonParser.h"
#include "support/ClosedPort.h"
#include "unit/rewards/TripsSceneSupport.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

// Reports go from the component to the relay and on to the server, so a test can compare the body
// as sent with the row as stored.
class TripsReportTest : public RealServerFixture {
  protected:
    void SetUp() override {
        RealServerFixture::SetUp();
        Assets::SetRoot(ZORVANTIS_ASSETS_DIR);
        HttpSystem::SetBaseUrl(relay.BaseUrl());
        GameStatsSystem::Instance.reset();
        stats = SceneManager::Instance().CreateObject("GameStatsSystem")->AddComponent<GameStatsSystem>();
        trips.Build();
        ASSERT_NE(trips.manager, nullptr);
        // Collects the result of each finished plan; true means it was won.
        trips.manager->OnPlanFinished.Subscribe([this](bool won) { outcomes.push_back(won); });
        StepFrames(1);
    }
    void TearDown() override {
        GameStatsSystem::Instance.reset();
        RealServerFixture::TearDown();
    }

    TripsSwitch on{true};
    // The server belongs to the base class, so it already exists when its address is read here.
    ServerRelay relay{server.BaseUrl()};
    GameStatsSystem* stats = nullptr;
    TripsScene trips;
    std::vector<bool> outcomes;
};

TEST_F(TripsReportTest, TheStartReportCarriesTheChosenTripsAndOnlyIt) {
    // Trip 2 is pressed before trip 0, yet the report lists Plug Run under "0" and Pin Row under
    // "1": the keys count the chosen trips and are not their indexes in the list.
    TripsScene::PressTrip(2);
    TripsScene::PressTrip(0);
    TripsScene::Press("StartTripButton");
    // Waiting here before the next report fixes the order, so sent[0] is the start report and
    // sent[1] the quit.
    ASSERT_TRUE(AllDelivered());
    stats->SaveStartAction(GameStatsSystem::ACTION_QUIT, "menu");
    ASSERT_TRUE(AllDelivered());

    const auto sent = relay.Requests();
    ASSERT_EQ(sent.size(), 2u);
    const JsonDictionary start = JsonParser::ParseJsonToDictionary(sent[0].body);
    EXPECT_EQ(start.Find("action_id")->GetInt32(), GameStatsSystem::ACTION_START);
    // The trips in list order, whatever order they were chosen in.
    EXPECT_EQ(start.Find("extra_params")->GetDictionary(),
              (JsonDictionary{{"0", "Plug Run"}, {"1", "Pin Row"}}));
    EXPECT_FALSE(JsonParser::ParseJsonToDictionary(sent[1].body).Contains("extra_params"));

    const auto rows = Rows("SELECT action_id, extra_params FROM statistics ORDER BY id");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0][0], "1");
    // The column holds JSON text, so it is parsed and compared as a dictionary, whatever its
    // spacing.
    EXPECT_EQ(JsonParser::ParseJsonToDictionary(rows[0][1]),
              (JsonDictionary{{"0", "Plug Run"}, {"1", "Pin Row"}}));
    EXPECT_EQ(rows[1][0], "5");
    EXPECT_EQ(rows[1][1].find("Plug Run"), std::string::npos);
}

TEST_F(TripsReportTest, WithTheServerDownThePlanStillCountsDownAndEnds) {
    // Replaces the relay's address from SetUp, so the start report meets a refused connection and
    // the relay sees nothing.
    HttpSystem::SetBaseUrl(ClosedPort::Url());
    TripsScene::PressTrip(0); // 30 s
    TripsScene::Press("StartTripButton");
    ASSERT_TRUE(AllDelivered());
    EXPECT_TRUE(relay.Requests().empty());
    // 930 frames at 60 a second are 15.5 s, which leaves 14.5 of the 30 s and reads as 14. The
    // extra half second keeps the check away from the edge between two whole seconds.
    StepFrames(15 * 60 + 30);
    EXPECT_EQ(ProgressSystem::Instance().Time.Get(), 14);
    EXPECT_EQ(ProgressSystem::Instance().Checkpoint.Get(), 1);
    // Passing the only chosen trip ends the plan, and the single outcome is a win.
    trips.manager->SetPassedAdventure(trips.checkpoints[0]);
    EXPECT_EQ(outcomes, std::vector<bool>{true});
}

} // namespace
