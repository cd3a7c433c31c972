// The subscription panel against the reference server: the networks its answer lists become the
// panel's rows, one network pays once and its statistics report lands on the server, and the panel's
// screenshots over a level.
#include "account/SubscribeManager.h"
#include "e2e/RealServerFixture.h"
#include "foundation/SceneSystem.h"
#include "persistence/ProgressSystem.h"
#include "persistence/SaveSystem.h"
#include "platform/Assets.h"
#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/RectTransform.h"
#include "platform/TextLabel.h"
#include "platform/UrlOpener.h"
#include "presentation/UISlideEffectView.h"
#include "rewards/PanelObjects.h"
#include "server_api/GameStatsSystem.h"
#include "support/FreshSaveStore.h"
#include "support/HeadlessScreenshots.h"
#include "support/LevelRewardsMenu.h"

#include <gtest/gtest.h>

namespace {

// Records a test failure with the missing name and still returns null, so callers have to check
// the pointer.
GameObject* Named(GameObject& panel, const std::string& name) {
    GameObject* found = PanelObjects::Find(panel, name);
    EXPECT_NE(found, nullptr) << name;
    return found;
}

// activeInHierarchy also takes the parents into account, so each row of a closed panel counts as
// hidden.
bool RowShown(GameObject& panel, const std::string& prefix) {
    GameObject* row = Named(panel, prefix + "SubscribeRow");
    return row && row->activeInHierarchy();
}

// Gives an empty string when the button or its label is missing.
std::string ButtonText(GameObject& panel, const std::string& prefix) {
    GameObject* button = Named(panel, prefix + "SubscribeButton");
    TextLabel* label = button ? PanelObjects::FirstLabel(*button) : nullptr;
    return label ? label->text : "";
}

// Calls the button's Click directly, with no pointer event or hit test in between.
void PressFollow(GameObject& panel, const std::string& prefix) {
    if (GameObject* object = Named(panel, prefix + "SubscribeButton"))
        if (auto* button = object->GetComponent<Button>()) button->Click();
}

class SubscribeServerTest : public RealServerFixture {
  protected:
    void SetUp() override {
        RealServerFixture::SetUp();
        // A network pays once, so a subscription kept from an earlier test would spoil the payment
        // checks.
        FreshSaveStore::ForgetSession();
        // Fixes the reachability answer, so the tests do not depend on the machine's own
        // connection.
        NetworkReachability::SetOverride(NetworkReachability::Kind::ViaLocalNetwork);
        // Records the address instead of opening a browser, and returns true to report it as
        // opened. The lambda holds this, so TearDown must remove it before the fixture is gone.
        UrlOpener::Set([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
        // The subscription report that the first test looks for in the database is sent through
        // this component.
        SceneManager::Instance().CreateObject("GameStatsSystem")->AddComponent<GameStatsSystem>();
    }
    void TearDown() override {
        UrlOpener::Set(nullptr);
        GameStatsSystem::Instance.reset();
        RealServerFixture::TearDown();
    }
    // The panel on a canvas, switched off as the rewards menu keeps it, then opened.
    GameObject& OpenPanel() {
        // The asset root must be set before Instantiate, which loads the panel by its name.
        Assets::SetRoot(ZORVANTIS_ASSETS_DIR);
        GameObject* canvas = SceneManager::Instance().CreateObject("RewardsCanvas");
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<Canvas>()->referenceResolution = {1920, 1080};
        GameObject* panel = SceneManager::Instance().Instantiate(SubscribeManager::CONTAINER_NAME, {}, {},
                                                                 &canvas->transform);
        EXPECT_NE(panel, nullptr);
        panel->SetActive(false);
        StepFrames(1);
        panel->SetActive(true);
        // The Video row serves as the sign that the answer has been applied, so this helper works
        // only while the server offers that network.
        EXPECT_TRUE(StepUntil([&] { return RowShown(*panel, "Video"); })) << "the server's answer never came";
        return *panel;
    }
    // Addresses handed to UrlOpener, in the order they were opened.
    std::vector<std::string> opened;
};

TEST_F(SubscribeServerTest, TheServersNetworksAreListedAndOnePaysOnce) {
    GameObject& panel = OpenPanel();
    for (const char* row : {"Video", "Community", "News"})
        EXPECT_TRUE(RowShown(panel, row)) << row << " is offered by the server by default";
    GameObject* description = Named(panel, "SubscribeDescription");
    ASSERT_NE(description, nullptr);
    EXPECT_EQ(PanelObjects::FirstLabel(*description)->text, "Follow us and get Electrons for every network");

    // The payment is checked as a difference, so the starting balance does not matter.
    const int32_t before = ProgressSystem::Instance().SoftCurrency.Get();
    PressFollow(panel, "Community");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], server.BaseUrl() + "/?utm_source=community");
    EXPECT_EQ(ProgressSystem::Instance().SoftCurrency.Get(), before + 100);
    EXPECT_EQ(ButtonText(panel, "Community"), "Subscribed");
    // The second press goes to a row that already reads Subscribed, and the balance must stay at
    // before + 100.
    PressFollow(panel, "Community");
    EXPECT_EQ(ProgressSystem::Instance().SoftCurrency.Get(), before + 100) << "paid once";

    // The report travels in the background, so the table is read only after everything has been
    // delivered.
    ASSERT_TRUE(AllDelivered());
    const auto rows = Rows("SELECT description FROM statistics WHERE action_id = 10");
    ASSERT_EQ(rows.size(), 1u) << "one subscription report";
    EXPECT_EQ(rows[0][0], "community");

    // The server still offers it on the next opening; the row keeps its Subscribed look.
    panel.SetActive(false);
    StepFrames(1);
    panel.SetActive(true);
    ASSERT_TRUE(AllDelivered());
    // Leaves the panel two frames to apply the new answer before its rows are read.
    StepFrames(2);
    EXPECT_TRUE(RowShown(panel, "Community"));
    EXPECT_EQ(ButtonText(panel, "Community"), "Subscribed");
    EXPECT_EQ(ButtonText(panel, "Video"), "Follow");
}

TEST_F(SubscribeServerTest, NetworksTheServerStopsOfferingDisappearOnTheNextOpening) {
    GameObject& panel = OpenPanel();
    // The server reads the table on every request, so a change while it runs shows on the next one.
    ASSERT_TRUE(ExecuteSql(server.DatabaseTarget(),
                           "DELETE FROM social_networks WHERE name = 'community';"
                           "UPDATE social_networks SET url = '' WHERE name = 'news';"));
    // The rows follow the server's answer at an opening, so the panel has to be closed and opened
    // again to show the changed table.
    panel.SetActive(false);
    StepFrames(1);
    panel.SetActive(true);
    // Community going away marks the arrival of the new answer. Both changes are in that same
    // answer, so News can be checked afterwards without another wait.
    EXPECT_TRUE(StepUntil([&] { return !RowShown(panel, "Community"); })) << "the new answer never came";
    EXPECT_TRUE(RowShown(panel, "Video"));
    EXPECT_FALSE(RowShown(panel, "News")) << "an empty address is no offer";
}

// Uses a server of its own, started with --demo, and a renderer for pictures. The panel is reached
// through a level's rewards menu instead of being placed on a bare canvas.
class SubscribeScreenshots : public HttpFixture {
  protected:
    void SetUp() override {
        HttpFixture::SetUp();
        HttpSystem::SetBaseUrl(demo.BaseUrl());
        FreshSaveStore::ForgetSession();
        // The scene system outlives a single test, so it is reset here and again in TearDown to
        // keep the level opened by one test out of the next.
        SceneSystem::Instance().ResetForTests();
        NetworkReachability::SetOverride(NetworkReachability::Kind::ViaLocalNetwork);
        UrlOpener::Set([](const std::string&) { return true; });
    }
    void TearDown() override {
        // Open may have failed and skipped the test, so the renderer is closed only if it is open,
        // and before the base fixture is torn down.
        if (screens.IsOpen()) screens.Close();
        UrlOpener::Set(nullptr);
        SceneSystem::Instance().ResetForTests();
        HttpFixture::TearDown();
    }
    // A member, so it is constructed before SetUp asks for its address and destroyed after
    // TearDown.
    ServerProcess demo{{"--demo"}};
    HeadlessScreenshots screens;
};

TEST_F(SubscribeScreenshots, ThePanelOpenedFromALevelsRewardsMenu) {
    if (!screens.Open("subscribe")) GTEST_SKIP() << "no headless renderer";
    ASSERT_TRUE(LevelRewardsMenu::OpenInLevelOne("SubscribeBonusButton"));
    // The panel belongs to the level's menu here, so it is looked up by name instead of being
    // created.
    GameObject* panel = SceneManager::Instance().Find(SubscribeManager::CONTAINER_NAME, true);
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(StepUntil([&] { return RowShown(*panel, "News"); })) << "the first opening asks the server";
    StepFrames(40); // the slide has ended
    EXPECT_TRUE(screens.Shot("subscribe_offered.png"));
    PressFollow(*panel, "Video");
    // Lets the pressed row take its new look before the second picture.
    StepFrames(2);
    EXPECT_EQ(ButtonText(*panel, "Video"), "Subscribed");
    EXPECT_TRUE(screens.Shot("subscribe_one_subscribed.png"));
}

} // namespace
