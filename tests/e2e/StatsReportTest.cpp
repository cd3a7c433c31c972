/*
 * Runs the statistics component against a local HTTP server and checks the JSON it posts, its
 * frame-rate sampling, its behaviour while paused and its single instance. SetUp adds a new
 * component for each test; the tests drive it with game frames and SaveStartAction, then read the
 * posted bodies back through Reports or look at the component's own fields. The base URL and the
 * static Instance live outside the fixture, so SetUp sets the one and clears the other before the
 * component is added.
 */
#include "e2e/HttpFixture.h"
#include "server_api/GameStatsSystem.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <set>

namespace {

class StatsReportTest : public HttpFixture {
  protected:
    void SetUp() override {
        HttpFixture::SetUp();
        HttpSystem::SetBaseUrl(server.baseUrl());
        // A second GameStatsSystem is removed while another one holds Instance, so what an earlier
        // test left there has to go first.
        GameStatsSystem::Instance.reset();
        stats = SceneManager::Instance().CreateObject("GameStatsSystem")->AddComponent<GameStatsSystem>();
    }
    std::vector<JsonDictionary> Reports() {
        // Requests finish over several frames, so the server's list is complete only once none is
        // in flight. A timeout is recorded as a failure and the reports that did arrive are still
        // returned.
        EXPECT_TRUE(StepUntil([&] { return HttpClient::Instance().inFlight() == 0; }));
        std::vector<JsonDictionary> out;
        for (const auto& r : server.Requests())
            if (r.path == "/api/v1/statistic") out.push_back(JsonParser::ParseJsonToDictionary(r.body));
        return out;
    }
    // Frames of a steady rate, of game time.
    void Play(float framesPerSecond, int frames) { StepFrames(frames, 1.0 / framesPerSecond); }

    HttpTestServer server;
    GameStatsSystem* stats = nullptr;
};

TEST_F(StatsReportTest, AReportCarriesItsFieldsInOrderAndIsFirstOnlyOnce) {
    stats->SetExtraParams({{"trip", 3}});
    stats->SaveStartAction(GameStatsSystem::ACTION_START, "level 1");
    stats->SaveStartAction(GameStatsSystem::ACTION_QUIT, "menu");
    auto reports = Reports();
    ASSERT_EQ(reports.size(), 2u);
    // Both leave in the same frame and may arrive in either order; the start report is the lower id.
    std::sort(reports.begin(), reports.end(), [](const JsonDictionary& a, const JsonDictionary& b) {
        return a.Find("action_id")->GetInt32() < b.Find("action_id")->GetInt32();
    });
    // The keys are collected in the order they have in the JSON text, so the comparison covers
    // order as well as presence.
    std::vector<std::string> keys;
    for (const auto& [k, v] : reports[0])
        keys.push_back(k);
    const std::vector<std::string> head(keys.begin(), keys.begin() + 8);
    EXPECT_EQ(head, (std::vector<std::string>{"wh", "action_id", "progresses", "description", "game_timer",
                                              "is_first", "position", "extra_params"}));
    EXPECT_EQ(keys[8], "game_id");
    EXPECT_EQ(reports[0].Find("action_id")->GetInt32(), 1);
    EXPECT_EQ(reports[0].Find("is_first")->GetString(), "1");
    EXPECT_EQ(reports[1].Find("is_first")->GetString(), "0");
    // No player object exists in this scene, so the coordinates stay empty between the commas.
    EXPECT_EQ(reports[0].Find("position")->GetString(), "(,,)");
    EXPECT_EQ(reports[0].Find("extra_params")->GetDictionary().Find("trip")->GetInt32(), 3);
    EXPECT_TRUE(reports[0].Find("progresses")->IsDictionary());
    EXPECT_EQ(stats->lastActionId(), GameStatsSystem::ACTION_QUIT);
}

TEST_F(StatsReportTest, OnlyTheFirstWinOrLossOfARunCarriesTheFrameRates) {
    // 120 frames of 1/60 s give two seconds of game time, so rates have been measured before the
    // first report.
    Play(60, 120);
    stats->SaveStartAction(GameStatsSystem::ACTION_START, "go");
    stats->SaveStartAction(GameStatsSystem::ACTION_WIN, "won");
    stats->SaveStartAction(GameStatsSystem::ACTION_LOSE, "lost");
    stats->SaveStartAction(GameStatsSystem::ACTION_WIN, "won again");
    const auto reports = Reports();
    // Reports travel side by side, so they may arrive in any order.
    std::multiset<std::string> descriptions;
    for (const auto& r : reports)
        descriptions.insert(r.Find("description")->GetString());
    EXPECT_EQ(descriptions,
              (std::multiset<std::string>{"go", "won, fps:60, fpsMin:60, fpsMax:60", "lost", "won again"}));
}

TEST_F(StatsReportTest, RatesRoundHalvesToEvenAndALowRateAddsTheHardware) {
    struct Case {
        float fps;
        std::string rounded;
        bool hardware;
    };
    // Both rates are exact halves in binary. Rounding halves up would turn 24.5 into 25, to even
    // it gives 24; 25.5 becomes 26 either way. The pair also lies on the two sides of the limit
    // below which the hardware is added.
    for (const Case& c : {Case{24.5f, "24", true}, Case{25.5f, "26", false}}) {
        // Set again for each case, because after one win or loss report the next would carry no
        // rates.
        stats->isCalcfps = true;
        stats->fps = stats->fpsMin = stats->fpsMax = c.fps;
        stats->SaveStartAction(GameStatsSystem::ACTION_LOSE, "x");
        const std::string d = stats->lastActionDescription();
        EXPECT_TRUE(d.starts_with("x, fps:" + c.rounded + ", fpsMin:" + c.rounded + ", fpsMax:" + c.rounded))
            << d;
        EXPECT_EQ(d.find(",Graphics API: ") != std::string::npos, c.hardware) << d;
        if (c.hardware) {
            EXPECT_TRUE(d.ends_with(" cores),")) << d;
        }
    }
}

TEST_F(StatsReportTest, PausedFramesAddZeroSamplesWithoutShorteningTheIntervalOrTheTimer) {
    Play(30, 30); // one full interval at 30 fps
    EXPECT_NEAR(stats->fps, 30, 0.5);
    Time::setTimeScale(0);
    // With a time scale of 0 these frames add no game time, so the interval does not end and fps
    // keeps its last value.
    StepFrames(100);
    EXPECT_NEAR(stats->fps, 30, 0.5);
    const float before = stats->GetGameTimer();
    Time::setTimeScale(1);
    // 15 frames at 30 fps are half a second of game time. Averaged with the 100 zero samples, that
    // is 15 * 30 / 115, about 3.9.
    Play(30, 15);
    // The interval now averages 100 zero samples with the new ones.
    EXPECT_LT(stats->fps, 10);
    EXPECT_NEAR(stats->GetGameTimer() - before, 0.5, 0.01);
}

TEST_F(StatsReportTest, APlayerPositionHasTwoDecimalsAndDuplicatesGo) {
    GameObject* player = SceneManager::Instance().CreateObject("Player");
    player->tag = "Player";
    player->transform.SetPosition({12.5f, -3, 0});
    // A Ref reads as empty once its component is destroyed, so it can still be checked after the
    // frame that removes the duplicate.
    Ref<GameStatsSystem> duplicate =
        SceneManager::Instance().CreateObject("Again")->AddComponent<GameStatsSystem>();
    StepFrames(1);
    EXPECT_EQ(GameStatsSystem::Instance.get(), stats);
    EXPECT_FALSE(duplicate);
    stats->SaveStartAction(GameStatsSystem::ACTION_START, "");
    EXPECT_EQ(Reports().at(0).Find("position")->GetString(), "(12.50, -3.00, 0.00)");
}

TEST_F(StatsReportTest, TheReporterSurvivesSceneChanges) {
    // The next scene lists no objects, so a reporter found after the load must have been carried
    // over.
    WriteAsset("scenes/Next.json", R"({"objects": []})");
    Ref<GameStatsSystem> kept(stats);
    ASSERT_TRUE(SceneManager::Instance().LoadSceneNow("Next"));
    StepFrames(2);
    EXPECT_TRUE(kept);
    EXPECT_EQ(GameStatsSystem::Instance.get(), stats);
}

} // namespace
