// The friends panel without a server: the bonus list read out of an answer, its saved copy after a
// restart, the own and the friend's code and their locked states, what each failing answer shows,
// collecting a bonus, and the account removal with its confirmation.
#include "account/BonusManager.h"
#include "account/BonusTableView.h"
#include "account/ReferralController.h"
#include "foundation/ApiEndPoints.h"
#include "foundation/DebugSystem.h"
#include "persistence/ProgressSystem.h"
#include "persistence/SaveSystem.h"
#include "platform/Application.h"
#include "platform/Http.h"
#include "platform/NetworkReachability.h"
#include "platform/PreferenceStore.h"
#include "platform/UrlOpener.h"
#include "server_api/JsonParser.h"
#include "unit/account/FriendsPanelSupport.h"
#include "unit/presentation/MenuTestSupport.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

using Strings = std::vector<std::string>;

class FriendsPanelTest : public MenuFixture {
  protected:
    // The base fixture comes first, then the global overrides. The URL opener records addresses
    // instead of opening them, and it captures this fixture, so it must not outlive the test. A
    // failed assertion here keeps the test body from running.
    void SetUp() override {
        MenuFixture::SetUp();
        NetworkReachability::SetOverride(NetworkReachability::Kind::ViaLocalNetwork);
        UrlOpener::Set([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
        panel = FriendsPanel::Make();
        ASSERT_NE(panel.container, nullptr);
        ASSERT_TRUE(panel.referral && panel.table && panel.removal);
    }
    // Undoes the global state before the base fixture goes: the opener would otherwise hold a
    // dangling pointer to this object, and the forced network kind and unfinished requests would
    // leak into the next test.
    void TearDown() override {
        UrlOpener::Set(nullptr);
        NetworkReachability::SetOverride(std::nullopt);
        HttpClient::Instance().AbortAll();
        MenuFixture::TearDown();
    }
    // Tests hand such an answer straight to a response handler, which is how they cover every
    // status without a server.
    static HttpResponse Answer(int64_t status, const std::string& text) { return {status, text, "", true}; }
    static SaveSystem& Save() { return SaveSystem::Instance(); }
    // A handler only requests the scene; the load has to be processed before the active scene's
    // name can change. The assertion leaves this helper alone, not the calling test.
    void ExpectAuthSceneRequested() {
        ASSERT_TRUE(SceneManager::Instance().hasPendingLoad());
        SceneManager::Instance().ProcessPendingLoad();
        EXPECT_EQ(SceneManager::Instance().activeSceneName(), "AuthScene");
    }

    // Compares whole lines among the info messages, so a line that merely contains the text does
    // not count.
    bool Logged(const std::string& line) const {
        const Strings lines = log->Messages(DebugSystem::INFO_TYPE);
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }

    FriendsPanel panel;
    Strings opened;
};

// Four entries, of which three should become rows: the last lacks its uuid. Ids and values come
// both as numbers and as quoted text, and is_received comes as 1, 0 and true, so that the reading
// of each form is pinned down.
constexpr const char* TWO_ROWS = R"({"message": "Your friend bonuses", "bonuses": [
    {"bonus_earned_id": 1, "description": "Ann joined with your code", "type_id": "2", "value": 100,
     "is_received": 1, "bonus_earned_uuid": "u-1"},
    {"bonus_earned_id": "2", "description": "Bob joined with your code", "type_id": "2", "value": "100",
     "is_received": 0, "bonus_earned_uuid": "u-2"},
    {"bonus_earned_id": 3, "description": "Cid: true is not the text 1", "type_id": "3", "value": 5,
     "is_received": true, "bonus_earned_uuid": "u-3"},
    {"bonus_earned_id": 4, "description": "Dan without a uuid", "type_id": "2", "value": 100,
     "is_received": 0}]})";

TEST_F(FriendsPanelTest, ListAnswerShowsCompleteRowsSavesThemAndKnowsWhichAreNew) {
    panel.Open();
    panel.referral->ResponseHandlerRefreshBonusesList(Answer(200, TWO_ROWS));
    const Strings shown{"Ann joined with your code", "Bob joined with your code",
                        "Cid: true is not the text 1"};
    EXPECT_EQ(panel.table->ShownRows(), shown);
    // An assertion rather than an expectation, because the rows are indexed up to 2 below and a
    // shorter list would be read out of range.
    ASSERT_EQ(panel.table->bonusesList.size(), 3u);
    const std::vector<BonusRow>& rows = panel.table->bonusesList;
    EXPECT_TRUE(rows[0].is_received);
    EXPECT_FALSE(rows[1].is_received);
    EXPECT_FALSE(rows[2].is_received) << "a JSON true is not the text \"1\"";
    // This entry sent both its id and its value in quotes, yet they must arrive as the numbers 2
    // and 100.
    EXPECT_EQ(rows[1].bonus_earned_id, 2);
    EXPECT_EQ(rows[1].value, 100);
    EXPECT_EQ(rows[1].type_id, "2");
    EXPECT_EQ(rows[1].bonus_earned_uuid, "u-2");
    EXPECT_EQ(Save().LoadData<Strings>(SaveSystem::BONUSES_LIST_TABLE_KEY, {}), shown);
    EXPECT_EQ(Save().LoadData(SaveSystem::BONUSES_LIST_MESSAGE_KEY, ""), "Your friend bonuses");
    EXPECT_EQ(panel.Text(BonusTableView::LIST_MESSAGE), "Your friend bonuses");

    // A second answer replaces the rows rather than adding to them.
    panel.referral->ResponseHandlerRefreshBonusesList(
        Answer(200, R"({"message": "No bonuses yet", "bonuses": []})"));
    // The rows are counted after a frame has run, so they need not vanish within the handler's own
    // call.
    StepFrames(1);
    EXPECT_TRUE(panel.table->ShownRows().empty());
    EXPECT_TRUE(panel.table->bonusesList.empty());
}

TEST_F(FriendsPanelTest, RowsAreFoundUnderTheBonusesKeyAtAnyDepthOnly) {
    // The entry under \"others\" is as complete as the one under \"bonuses\", so only the key can
    // be the reason it is left out; the wanted list sits one level down, inside \"data\".
    const JsonDictionary answer = JsonParser::ParseJsonToDictionary(R"({"data": {"bonuses": [
        {"bonus_earned_id": 7, "description": "deep", "type_id": "2", "value": 1, "is_received": 0,
         "bonus_earned_uuid": "d"}]},
        "others": [{"bonus_earned_id": 8, "description": "not a bonus", "type_id": "2", "value": 1,
         "is_received": 0, "bonus_earned_uuid": "o"}]})");
    panel.table->CollectReferrers(answer, 2, "", BonusTableView::BONUSES_FIELD);
    ASSERT_EQ(panel.table->bonusesList.size(), 1u);
    EXPECT_EQ(panel.table->bonusesList[0].description, "deep");
}

TEST_F(FriendsPanelTest, AfterARestartTheSavedListShowsWithoutAskingTheServer) {
    // Saved before the second panel is made, so the values are there whether it reads them on
    // creation or on opening. Making another panel over the same save data stands for the restart;
    // the first panel still exists, but each one looks names up below its own container.
    Save().SaveData<Strings>(SaveSystem::BONUSES_LIST_TABLE_KEY, {"Ann joined", "Bob joined"});
    Save().SaveData(SaveSystem::BONUSES_LIST_MESSAGE_KEY, "Your friend bonuses");
    FriendsPanel restarted = FriendsPanel::Make();
    restarted.Open();
    EXPECT_EQ(restarted.table->ShownRows(), (Strings{"Ann joined", "Bob joined"}));
    EXPECT_EQ(restarted.Text(BonusTableView::LIST_MESSAGE), "Your friend bonuses");
    // The saved copy holds descriptions alone, without ids or uuids, so it can fill the visible
    // rows but not the bonus records.
    EXPECT_TRUE(restarted.table->bonusesList.empty()) << "restored rows are for display only";
    EXPECT_FALSE(restarted.Shown(BonusTableView::ROW_PROTO));
}

TEST_F(FriendsPanelTest, OwnCodeIsAskedForOnceThenCopiedAlsoAfterARestart) {
    panel.Open();
    EXPECT_TRUE(panel.Shown(ReferralController::GET_REFERRER_BUTTON));
    EXPECT_FALSE(panel.Shown(ReferralController::COPY_REFERRER_BUTTON));
    // The answer must swap the two buttons and save the code; the second panel below then has
    // nothing but the saved data to work from.
    panel.referral->ResponseHandlerGetReferrer(
        Answer(200, R"({"code": "K7Q2M9XA", "message": "Your code is ready: share it with your friends"})"));
    EXPECT_FALSE(panel.Shown(ReferralController::GET_REFERRER_BUTTON));
    EXPECT_TRUE(panel.Shown(ReferralController::COPY_REFERRER_BUTTON));
    EXPECT_EQ(Save().LoadData(SaveSystem::EMITTER_CODE_REFERRER_INPUT_FIELD_KEY, ""), "K7Q2M9XA");

    FriendsPanel restarted = FriendsPanel::Make();
    restarted.Open();
    EXPECT_FALSE(restarted.Shown(ReferralController::GET_REFERRER_BUTTON));
    EXPECT_TRUE(restarted.Shown(ReferralController::COPY_REFERRER_BUTTON));
    EXPECT_EQ(restarted.Field(ReferralController::GET_REFERRER_INPUT)->text, "K7Q2M9XA");
    EXPECT_EQ(restarted.Text(ReferralController::GET_REFERRER_MESSAGE),
              "Your code is ready: share it with your friends");
    // Puts a different text on the clipboard first, so the code found there afterwards can only
    // have come from the press.
    Application::SetClipboardText("something else");
    restarted.Press(ReferralController::COPY_REFERRER_BUTTON);
    EXPECT_EQ(Application::clipboardText(), "K7Q2M9XA");
    EXPECT_TRUE(ClickSounded());
}

TEST_F(FriendsPanelTest, FriendsCodeLocksTheFieldOnceRegistered) {
    panel.Open();
    // The same field is checked before and after the answer, which shows that it is the
    // registration that locks it.
    InputField* field = panel.Field(ReferralController::SAVE_REFERRER_INPUT);
    ASSERT_NE(field, nullptr);
    EXPECT_TRUE(field->interactable);
    EXPECT_TRUE(panel.Shown(ReferralController::SAVE_REFERRER_BUTTON));
    panel.referral->ResponseHandlerSaveReferrer(Answer(
        200, R"({"code": "K7Q2M9XA", "message": "Code registered: you and your friend both get a bonus"})"));
    EXPECT_FALSE(field->interactable);
    EXPECT_FALSE(panel.Shown(ReferralController::SAVE_REFERRER_BUTTON));
    EXPECT_EQ(Save().LoadData(SaveSystem::INVITER_CODE_REFERRER_INPUT_FIELD_KEY, ""), "K7Q2M9XA");
    // This panel is never opened: the lock must already be in place when it is created.
    FriendsPanel restarted = FriendsPanel::Make();
    EXPECT_FALSE(restarted.Field(ReferralController::SAVE_REFERRER_INPUT)->interactable);
    EXPECT_FALSE(restarted.Shown(ReferralController::SAVE_REFERRER_BUTTON));
}

TEST_F(FriendsPanelTest, FailedAnswersShowTheirTextInTheActionsLineAndKeepWhatWasSaved) {
    // Each case pairs a handler, held as a member function pointer, with the answer fed to it and
    // the label and text expected. The cases cover a server message, a body that is not JSON,
    // which gives the unknown error text, and status 0 with no body, which gives the connection
    // text.
    struct Case {
        void (ReferralController::*handler)(const HttpResponse&);
        const char* label;
        int64_t status;
        const char* answer;
        std::string shown;
    };
    const std::vector<Case> cases{
        {&ReferralController::ResponseHandlerGetReferrer, ReferralController::GET_REFERRER_MESSAGE, 403,
         R"({"message": "Please confirm your e-mail address first"})",
         "Please confirm your e-mail address first"},
        {&ReferralController::ResponseHandlerSaveReferrer, ReferralController::SAVE_REFERRER_MESSAGE, 409,
         R"({"message": "You have already registered a friend's code"})",
         "You have already registered a friend's code"},
        {&ReferralController::ResponseHandlerSaveReferrer, ReferralController::SAVE_REFERRER_MESSAGE, 500,
         "oops", JsonParser::UNKNOWN_ERROR_TEXT},
        {&ReferralController::ResponseHandlerRefreshBonusesList, BonusTableView::LIST_MESSAGE, 0, "",
         HttpSystem::WhatHappenedToInternet()},
        {&ReferralController::ResponseHandlerApplyBonusAfterConfirmReceive, BonusTableView::LIST_MESSAGE, 404,
         R"({"message": "There is no such bonus"})", "There is no such bonus"},
    };
    // A marker for the saved message: the failed list refresh below changes the visible line, but
    // this copy must survive it.
    Save().SaveData(SaveSystem::BONUSES_LIST_MESSAGE_KEY, "kept");
    panel.Open();
    // All cases share one panel, and some write to the same label, so each text is checked before
    // the next handler runs.
    for (const Case& c : cases) {
        (panel.referral->*c.handler)(Answer(c.status, c.answer));
        EXPECT_EQ(panel.Text(c.label), c.shown) << c.status;
        // These failures stay on the panel; the unauthorised answer, which does change the scene,
        // has its own test.
        EXPECT_FALSE(SceneManager::Instance().hasPendingLoad());
    }
    EXPECT_EQ(Save().LoadData(SaveSystem::BONUSES_LIST_MESSAGE_KEY, ""), "kept");
    EXPECT_FALSE(Save().HasKey(SaveSystem::EMITTER_CODE_REFERRER_INPUT_FIELD_KEY));
    EXPECT_FALSE(Save().HasKey(SaveSystem::INVITER_CODE_REFERRER_INPUT_FIELD_KEY));
    EXPECT_TRUE(panel.Shown(ReferralController::GET_REFERRER_BUTTON));
}

TEST_F(FriendsPanelTest, AnUnauthorisedAnswerToAnyRequestGoesToSignIn) {
    for (auto handler :
         {&ReferralController::ResponseHandlerGetReferrer, &ReferralController::ResponseHandlerSaveReferrer,
          &ReferralController::ResponseHandlerRefreshBonusesList,
          &ReferralController::ResponseHandlerApplyBonusAfterConfirmReceive}) {
        // Each round ends by loading another scene, so the next handler gets a newly made panel
        // instead of one from before the load.
        FriendsPanel fresh = FriendsPanel::Make();
        (fresh.referral->*handler)(Answer(401, R"({"message": "Please log in"})"));
        ExpectAuthSceneRequested();
    }
}

TEST_F(FriendsPanelTest, AcceptedMarkAddsTheBonusAndAnAlreadyReceivedOneChangesNothing) {
    panel.Open();
    ProgressSystem& progress = ProgressSystem::Instance();
    // Starting at 5 tells adding from overwriting: 5 + 100 gives 105, while a plain set would
    // leave 100.
    progress.SoftCurrency.Set(5);
    panel.referral->ResponseHandlerApplyBonusAfterConfirmReceive(
        Answer(200, R"({"type_id": "2", "value": 100, "message": "Bonus received: Ann joined"})"));
    EXPECT_EQ(progress.SoftCurrency.Get(), 105);

    // Status 499 marks a bonus already received: the sum stays at 105, and the message goes to the
    // log while the list's line ends up empty.
    panel.referral->ResponseHandlerApplyBonusAfterConfirmReceive(
        Answer(499, R"({"message": "This bonus was already received"})"));
    EXPECT_EQ(progress.SoftCurrency.Get(), 105);
    EXPECT_EQ(panel.Text(BonusTableView::LIST_MESSAGE), "");
    EXPECT_TRUE(Logged("ResponseHandlerApplyBonusAfterConfirmReceive This bonus was already received"));
}

TEST_F(FriendsPanelTest, RulesOpenTheBonusPage) {
    panel.Open();
    panel.Press(ReferralController::RULES_BUTTON);
    // Comparing the whole list also proves that the press opened exactly one address.
    EXPECT_EQ(opened, Strings{ApiEndPoints::BONUS_RULES_URL});
}

class AccountRemovalTest : public FriendsPanelTest {
  protected:
    // Fills text, encrypted, list and progress values, so the tests can tell a full wipe from a
    // partial one. The password is written encrypted and must be read back with LoadCryptData.
    void StoreAPlayedGame() {
        Save().SaveData(SaveSystem::PLAYER_NAME_KEY, "Ann");
        Save().SaveData(SaveSystem::PLAYER_EMAIL_KEY, "ann@example.com");
        Save().SaveCryptData(SaveSystem::PLAYER_PASSWORD_KEY, "resistor42");
        Save().SaveData(SaveSystem::EMITTER_CODE_REFERRER_INPUT_FIELD_KEY, "K7Q2M9XA");
        Save().SaveData<Strings>(SaveSystem::BONUSES_LIST_TABLE_KEY, {"Ann joined"});
        ProgressSystem::Instance().SoftCurrency.Set(300);
        ProgressSystem::Instance().Score.Set(40);
    }
    // Opens the panel, lets its account check (to a closed port) end, then shows the server's yes.
    void AskToRemove() {
        panel.Open();
        // Waits for the panel's own request to end, so that later counts of requests in flight
        // concern the removal alone and no late answer changes the button. The limit of 600 frames
        // turns a request that never ends into a failed assertion instead of a hang.
        for (int frame = 0; frame < 600 && HttpClient::Instance().inFlight() > 0; ++frame)
            StepFrames(1);
        ASSERT_EQ(HttpClient::Instance().inFlight(), 0u);
        panel.removal->ResponseAuthHandler(Answer(200, "{}"));
        ASSERT_TRUE(panel.Shown(BonusManager::REMOVE_ACCOUNT_BUTTON));
        panel.Press(BonusManager::REMOVE_ACCOUNT_BUTTON);
        ASSERT_TRUE(panel.Dialog()->IsShown());
        EXPECT_EQ(panel.Dialog()->messageText->text, BonusManager::REMOVE_QUESTION);
    }
};

TEST_F(AccountRemovalTest, RemoveButtonShowsOnlyForAnAccountTheServerKnows) {
    panel.Open();
    EXPECT_FALSE(panel.Shown(BonusManager::REMOVE_ACCOUNT_BUTTON));
    // Each refusal follows a 200, so the button has to go from shown to hidden both times, and the
    // second 200 proves that a 401 does not hide it for good.
    for (auto [status, shown] :
         std::vector<std::pair<int64_t, bool>>{{200, true}, {401, false}, {200, true}, {500, false}}) {
        panel.removal->ResponseAuthHandler(Answer(status, "{}"));
        EXPECT_EQ(panel.Shown(BonusManager::REMOVE_ACCOUNT_BUTTON), shown) << status;
    }
}

TEST_F(AccountRemovalTest, DecliningSendsNothingAndKeepsEverything) {
    StoreAPlayedGame();
    AskToRemove();
    panel.Dialog()->Respond(false);
    // Gives a request started by the answer time to appear; AskToRemove left none in flight, so a
    // count of zero means that declining sent nothing.
    StepFrames(2);
    EXPECT_EQ(HttpClient::Instance().inFlight(), 0u);
    EXPECT_EQ(Save().LoadData(SaveSystem::PLAYER_EMAIL_KEY, ""), "ann@example.com");
    EXPECT_EQ(ProgressSystem::Instance().SoftCurrency.Get(), 300);
    EXPECT_TRUE(panel.Shown(BonusManager::REMOVE_ACCOUNT_BUTTON));
}

TEST_F(AccountRemovalTest, ARefusedRemovalChangesNothingLocally) {
    StoreAPlayedGame();
    AskToRemove();
    // The refusal goes straight to the handler with the dialog still unanswered, so what is tested
    // is the handler's reaction alone.
    panel.removal->ResponseRemoveAccountHandler(Answer(500, R"({"message": "down"})"));
    EXPECT_EQ(Save().LoadCryptData(SaveSystem::PLAYER_PASSWORD_KEY, ""), "resistor42");
    EXPECT_EQ(ProgressSystem::Instance().SoftCurrency.Get(), 300);
    EXPECT_TRUE(panel.Shown(BonusManager::REMOVE_ACCOUNT_BUTTON));
}

TEST_F(AccountRemovalTest, AcceptedRemovalWipesEveryLocalValueAndThePanel) {
    StoreAPlayedGame();
    AskToRemove();
    // Confirming starts a real request, which is only counted here. The server's yes is then
    // handed to the handler directly, and TearDown aborts whatever is still in flight.
    panel.Dialog()->Respond(true);
    StepFrames(1);
    EXPECT_GE(HttpClient::Instance().inFlight(), 1u) << "the removal request";
    EXPECT_TRUE(Logged("User pressed RemoveAccount OK"));
    panel.removal->ResponseRemoveAccountHandler(Answer(200, R"({"message": "removed"})"));
    // Nothing is wiped on confirming alone as far as this test goes: the checks start once the
    // accepted answer has been handled.
    EXPECT_FALSE(panel.Shown(BonusManager::REMOVE_ACCOUNT_BUTTON));
    // These plain keys were all filled by StoreAPlayedGame, so an empty text here means the value
    // was removed; the encrypted password needs its own check below.
    for (const char* key :
         {SaveSystem::PLAYER_NAME_KEY, SaveSystem::PLAYER_EMAIL_KEY,
          SaveSystem::EMITTER_CODE_REFERRER_INPUT_FIELD_KEY, SaveSystem::BONUSES_LIST_TABLE_KEY})
        EXPECT_EQ(Save().LoadData(key, ""), "") << key;
    EXPECT_EQ(Save().LoadCryptData(SaveSystem::PLAYER_PASSWORD_KEY, ""), "");
    // Compared with the declared defaults rather than fixed numbers, so the test still holds if a
    // starting value changes.
    EXPECT_EQ(ProgressSystem::Instance().SoftCurrency.Get(),
              ProgressSystem::Instance().SoftCurrency.GetDefaultProgress());
    EXPECT_EQ(ProgressSystem::Instance().Score.Get(), ProgressSystem::Instance().Score.GetDefaultProgress());
    // The open panel must reset as well, without being made again: no rows, an empty code field,
    // and the button that asks for a code back in place.
    EXPECT_TRUE(panel.table->ShownRows().empty());
    EXPECT_TRUE(panel.Shown(ReferralController::GET_REFERRER_BUTTON));
    EXPECT_EQ(panel.Field(ReferralController::GET_REFERRER_INPUT)->text, "");
}

} // namespace
