// The bonus list's marks as a scripted server sees them: only complete rows not yet received are
// marked, each with its own uuid and the game's id, and a 499 answer collects nothing.
#include "e2e/HttpFixture.h"
#include "persistence/ProgressSystem.h"
#include "persistence/SaveSystem.h"
#include "support/FreshSaveStore.h"
#include "unit/account/FriendsPanelSupport.h"

#include <gtest/gtest.h>

namespace {

// Three rows, one for each case: already received, new and complete, and new but without a uuid.
// The tests expect two rows on screen and a single mark, for the row with uuid new-one.
constexpr const char* LIST = R"({"message": "Your friend bonuses", "bonuses": [
    {"bonus_earned_id": 1, "description": "Ann joined", "type_id": "2", "value": 100, "is_received": 1,
     "bonus_earned_uuid": "received-before"},
    {"bonus_earned_id": 2, "description": "Bob joined", "type_id": "2", "value": 100, "is_received": 0,
     "bonus_earned_uuid": "new-one"},
    {"bonus_earned_id": 3, "description": "Cid joined", "type_id": "2", "value": 100, "is_received": 0}]})";

class FriendsBonusMarksTest : public HttpFixture {
  protected:
    // The base SetUp comes first because it opens the empty save store that the sign-in is then
    // written to. The account and bonus answers are fixed here for both tests, while each test
    // scripts its own answer to the mark. The base TearDown puts back the base URL and the network
    // override.
    void SetUp() override {
        HttpFixture::SetUp();
        HttpSystem::SetBaseUrl(server.baseUrl());
        NetworkReachability::SetOverride(NetworkReachability::Kind::ViaLocalNetwork);
        FreshSaveStore::ForgetSession();
        SaveSystem::Instance().SaveData(SaveSystem::PLAYER_EMAIL_KEY, "ann@example.com");
        SaveSystem::Instance().SaveCryptData(SaveSystem::PLAYER_PASSWORD_KEY, "resistor42");
        server.Respond("/api/v1/account", [](const RecordedRequest&, httplib::Response& res) {
            res.set_content(R"({"message": "ok"})", "application/json");
        });
        server.Respond("/api/v1/bonuses", [](const RecordedRequest&, httplib::Response& res) {
            res.set_content(LIST, "application/json");
        });
    }
    // The server records the account check and the list request too, so the marks are picked out
    // by path.
    std::vector<RecordedRequest> Marks() const {
        std::vector<RecordedRequest> marks;
        for (const RecordedRequest& r : server.Requests())
            if (r.path == "/api/v1/bonus/received") marks.push_back(r);
        return marks;
    }
    // Waits in two stages: the rows can be on screen while the mark they caused is still in
    // flight, so the balance may be read only after the client is idle and two more frames have
    // run.
    void Refresh(const FriendsPanel& panel) {
        panel.Press(ReferralController::REFRESH_BUTTON);
        ASSERT_TRUE(StepUntil([&] { return panel.table->ShownRows().size() == 2; }));
        ASSERT_TRUE(StepUntil([] { return HttpClient::Instance().inFlight() == 0; }));
        StepFrames(2);
    }
    HttpTestServer server;
};

TEST_F(FriendsBonusMarksTest, OnlyTheCompleteNewRowIsMarkedAndCollected) {
    server.Respond("/api/v1/bonus/received", [](const RecordedRequest&, httplib::Response& res) {
        res.set_content(R"({"type_id": "2", "value": 100, "message": "Bonus received: Bob joined"})",
                        "application/json");
    });
    FriendsPanel panel = FriendsPanel::Make();
    panel.Open();
    // Read after opening and before the refresh, so the difference comes from the refresh alone:
    // one mark worth 100 gives before + 100.
    const int32_t before = ProgressSystem::Instance().SoftCurrency.Get();
    Refresh(panel);
    const std::vector<RecordedRequest> marks = Marks();
    ASSERT_EQ(marks.size(), 1u);
    const std::string& body = marks[0].body;
    EXPECT_NE(body.find(R"("bonus_earned_uuid": "new-one")"), std::string::npos) << body;
    EXPECT_NE(body.find(R"("emitter_game_id": 73)"), std::string::npos) << body;
    // The quotes are part of the search, so it looks for a JSON field of that name and not for the
    // bare word.
    EXPECT_EQ(body.find("\"password\""), std::string::npos) << "the password travels inside the token only";
    EXPECT_EQ(ProgressSystem::Instance().SoftCurrency.Get(), before + 100);
}

TEST_F(FriendsBonusMarksTest, AnAlreadyReceivedAnswerCollectsNothingAndShowsNothing) {
    server.Respond("/api/v1/bonus/received", [](const RecordedRequest&, httplib::Response& res) {
        res.status = 499;
        res.set_content(R"({"message": "This bonus was already received"})", "application/json");
    });
    FriendsPanel panel = FriendsPanel::Make();
    panel.Open();
    const int32_t before = ProgressSystem::Instance().SoftCurrency.Get();
    Refresh(panel);
    // The mark was sent and refused, and it was not sent again. The unchanged balance therefore
    // comes from the 499 answer and not from a missing request.
    EXPECT_EQ(Marks().size(), 1u);
    EXPECT_EQ(ProgressSystem::Instance().SoftCurrency.Get(), before);
    EXPECT_EQ(panel.Text(BonusTableView::LIST_MESSAGE), "Your friend bonuses");
}

} // namespace
