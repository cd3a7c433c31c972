// The friends panel against the reference server, driven through its buttons: two confirmed
// accounts, the first one's own code, the second registering with it, the first one's bonus listed,
// collected once into the soft currency, the account removed with every local value, and a stale
// sign-in sent back to the sign-in scene. Also the panel's screenshot with a bonus list.
#include "e2e/RealServerFixture.h"
#include "e2e/TestPlayers.h"
#include "foundation/SceneSystem.h"
#include "persistence/ProgressSystem.h"
#include "persistence/SaveSystem.h"
#include "platform/Application.h"
#include "platform/PreferenceStore.h"
#include "server_api/JsonParser.h"
#include "support/FreshSaveStore.h"
#include "support/HeadlessScreenshots.h"
#include "support/LevelRewardsMenu.h"
#include "unit/account/FriendsPanelSupport.h"

#include <gtest/gtest.h>
#include <regex>

namespace {

using namespace TestPlayers;

class FriendsServerTest : public OnlineSceneFixture {
  protected:
    // An account made on the server and confirmed through the link the server logs.
    void RegisterConfirmed(const Player& player) {
        ASSERT_EQ(Register(player.name, player.email, PASSWORD).responseCode, 200);
        const std::string line = server.WaitForLogLine(std::string("confirmation link for ") + player.email);
        std::smatch link;
        ASSERT_TRUE(std::regex_search(line, link, std::regex("(/confirm-email/[0-9a-f]{64})"))) << line;
        ServerClient client(server.BaseUrl());
        ASSERT_EQ(client.Send("GET", link[1].str(), "", "").status, 200);
    }
    // The player's device: a fresh store holding the sign-in as the sign-in screen stores it.
    static void SignedInDevice(const Player& player) {
        PreferenceStore::Instance().DeleteAll();
        FreshSaveStore::ForgetSession();
        SaveSystem& save = SaveSystem::Instance();
        save.SaveData(SaveSystem::PLAYER_NAME_KEY, player.name);
        save.SaveData(SaveSystem::PLAYER_EMAIL_KEY, player.email);
        save.SaveCryptData(SaveSystem::PLAYER_PASSWORD_KEY, PASSWORD);
    }
    FriendsPanel OpenPanel() {
        for (GameObject* old = SceneManager::Instance().Find("RewardsMenu", true); old;
             old = SceneManager::Instance().Find("RewardsMenu", true)) {
            old->name = "OldRewardsMenu";
            SceneManager::Instance().Destroy(*old);
        }
        StepFrames(1);
        FriendsPanel panel = FriendsPanel::Make();
        panel.Open();
        EXPECT_TRUE(StepUntil([&] { return panel.Shown(BonusManager::REMOVE_ACCOUNT_BUTTON); }))
            << "the account check never showed the remove button";
        return panel;
    }
    // Waits until every request of the panel (the bonus marks too) has been answered.
    static void Settle() { EXPECT_TRUE(AllDelivered()); }
    std::string AccountCount(const Player& player) const {
        return Rows(std::string("SELECT count(*) FROM accounts WHERE email = '") + player.email + "'")[0][0];
    }
};

TEST_F(FriendsServerTest, AFriendsCodeEarnsABonusCollectedOnceThenTheAccountIsRemoved) {
    RegisterConfirmed(ANN);
    RegisterConfirmed(BOB);

    // Ann asks for her own code and copies it.
    SignedInDevice(ANN);
    FriendsPanel ann = OpenPanel();
    ann.Press(ReferralController::GET_REFERRER_BUTTON);
    ASSERT_TRUE(StepUntil([&] { return ann.Shown(ReferralController::COPY_REFERRER_BUTTON); }))
        << ann.Text(ReferralController::GET_REFERRER_MESSAGE);
    const std::string code = ann.Field(ReferralController::GET_REFERRER_INPUT)->text;
    EXPECT_EQ(code.size(), 8u) << code;
    EXPECT_FALSE(ann.Shown(ReferralController::GET_REFERRER_BUTTON));
    ann.Press(ReferralController::COPY_REFERRER_BUTTON);
    EXPECT_EQ(Application::clipboardText(), code);

    // Bob enters it on his device.
    SignedInDevice(BOB);
    FriendsPanel bob = OpenPanel();
    bob.Field(ReferralController::SAVE_REFERRER_INPUT)->SetText(code);
    bob.Press(ReferralController::SAVE_REFERRER_BUTTON);
    ASSERT_TRUE(StepUntil([&] { return !bob.Shown(ReferralController::SAVE_REFERRER_BUTTON); }))
        << bob.Text(ReferralController::SAVE_REFERRER_MESSAGE);
    EXPECT_EQ(bob.Text(ReferralController::SAVE_REFERRER_MESSAGE),
              "Code registered: you and your friend both get a bonus");
    EXPECT_FALSE(bob.Field(ReferralController::SAVE_REFERRER_INPUT)->interactable);

    // Back on Ann's device: her bonus is listed and collected into the soft currency, once.
    SignedInDevice(ANN);
    ProgressSystem& progress = ProgressSystem::Instance();
    const int32_t before = progress.SoftCurrency.Get();
    FriendsPanel again = OpenPanel();
    again.Press(ReferralController::REFRESH_BUTTON);
    ASSERT_TRUE(StepUntil([&] { return !again.table->ShownRows().empty(); }))
        << again.Text(BonusTableView::LIST_MESSAGE);
    Settle();
    ASSERT_EQ(again.table->ShownRows().size(), 1u);
    EXPECT_EQ(again.Text(BonusTableView::LIST_MESSAGE), "Your friend bonuses");
    EXPECT_EQ(progress.SoftCurrency.Get(), before + 100);
    const auto received = Rows("SELECT b.is_received FROM bonuses b JOIN accounts a ON a.id = b.account_id "
                               "WHERE a.email = 'ann@example.com'");
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0][0], "1");
    again.Press(ReferralController::REFRESH_BUTTON);
    Settle();
    StepFrames(2);
    EXPECT_EQ(progress.SoftCurrency.Get(), before + 100) << "a received bonus is not collected twice";

    // Ann removes her account: confirmed in the dialog, gone on the server and on the device.
    again.Press(BonusManager::REMOVE_ACCOUNT_BUTTON);
    ASSERT_TRUE(again.Dialog()->IsShown());
    again.Dialog()->okButton->Click();
    ASSERT_TRUE(StepUntil([&] { return !again.Shown(BonusManager::REMOVE_ACCOUNT_BUTTON); }));
    Settle();
    EXPECT_EQ(AccountCount(ANN), "0");
    EXPECT_EQ(AccountCount(BOB), "1");
    EXPECT_EQ(SaveSystem::Instance().LoadData(SaveSystem::PLAYER_EMAIL_KEY, ""), "");
    EXPECT_EQ(SaveSystem::Instance().LoadCryptData(SaveSystem::PLAYER_PASSWORD_KEY, ""), "");
    EXPECT_EQ(progress.SoftCurrency.Get(), progress.SoftCurrency.GetDefaultProgress());
    EXPECT_TRUE(again.table->ShownRows().empty());
    EXPECT_TRUE(again.Shown(ReferralController::GET_REFERRER_BUTTON));
}

TEST_F(FriendsServerTest, AStaleSignInIsSentToTheSignInScene) {
    RegisterConfirmed(ANN);
    SignedInDevice(ANN);
    SaveSystem::Instance().SaveCryptData(SaveSystem::PLAYER_PASSWORD_KEY, "not-the-password");
    FriendsPanel panel = FriendsPanel::Make();
    panel.Open();
    panel.Press(ReferralController::REFRESH_BUTTON);
    // The frame's step carries out the scene change it was asked for.
    EXPECT_TRUE(StepUntil([] { return SceneManager::Instance().activeSceneName() == "AuthScene"; }));
}

class FriendsScreenshots : public FriendsServerTest {
  protected:
    void TearDown() override {
        if (screens.IsOpen()) screens.Close();
        FriendsServerTest::TearDown();
    }
    HeadlessScreenshots screens;
};

TEST_F(FriendsScreenshots, PanelWithABonusListOverLevelOne) {
    if (!screens.Open("friends")) GTEST_SKIP() << "no headless renderer";
    RegisterConfirmed(ANN);
    RegisterConfirmed(BOB);
    ServerClient client(server.BaseUrl());
    const auto bobsCode =
        client.Post("/api/v1/referrals/create-code-by-emitter", Identity(BOB.email, PASSWORD));
    ASSERT_EQ(bobsCode.status, 200);
    const std::string code = JsonParser::getTextByKeyFromJson(bobsCode.body, "code");

    SignedInDevice(ANN);
    ASSERT_TRUE(LevelRewardsMenu::OpenInLevelOne("ReferralBonusButton"));
    FriendsPanel panel = FriendsPanel::InScene();
    ASSERT_NE(panel.container, nullptr);
    ASSERT_TRUE(StepUntil([&] { return panel.Shown(BonusManager::REMOVE_ACCOUNT_BUTTON); })) << [&] {
        std::string all;
        for (const auto& [level, line] : lines)
            all += line + "\n";
        return all;
    }();
    panel.Field(ReferralController::SAVE_REFERRER_INPUT)->SetText(code);
    panel.Press(ReferralController::SAVE_REFERRER_BUTTON);
    ASSERT_TRUE(StepUntil([&] { return !panel.Shown(ReferralController::SAVE_REFERRER_BUTTON); }));
    panel.Press(ReferralController::GET_REFERRER_BUTTON);
    ASSERT_TRUE(StepUntil([&] { return panel.Shown(ReferralController::COPY_REFERRER_BUTTON); }));
    panel.Press(ReferralController::REFRESH_BUTTON);
    ASSERT_TRUE(StepUntil([&] { return !panel.table->ShownRows().empty(); }));
    Settle();
    StepFrames(40); // the slide has ended
    EXPECT_TRUE(screens.Shot("friends_bonus_list.png"));
    panel.Press(BonusManager::REMOVE_ACCOUNT_BUTTON);
    StepFrames(2);
    EXPECT_TRUE(screens.Shot("friends_remove_dialog.png"));
}

} // namespace
