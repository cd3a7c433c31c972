// The subscription panel from its real template: which rows the server's answer offers, the reward
// paid once per network and kept as "Subscribed" over a restart, the offline refusal, and answers the
// panel cannot use.
#include "account/SubscribeManager.h"

#include "persistence/SaveSystem.h"
#include "platform/Http.h"
#include "platform/Input.h"
#include "platform/KeyboardNavigation.h"
#include "platform/NetworkReachability.h"
#include "platform/Toast.h"
#include "platform/UIEventSystem.h"
#include "platform/UrlOpener.h"
#include "presentation/PulsateSceneObjectView.h"
#include "server_api/GameStatsSystem.h"
#include "server_api/HttpSystem.h"
#include "support/ClosedPort.h"
#include "unit/rewards/BonusPanelFixture.h"

#include <gtest/gtest.h>
#include <optional>

namespace {

// Offers video and news but not community, so of the panel's three rows one has to stay hidden in
// each test that uses it.
constexpr const char* ANSWER = R"({"subscribe_info_message": "Follow us for Electrons",
    "social_network": {"video": "https://zv.test/video", "news": "https://zv.test/news"}})";

// Runs the panel without a real server. Requests go to a closed port and are aborted, and the
// tests feed replies to the manager through Answer(). Opened pages land in a list instead of a
// browser, and reachability is forced online until a test changes it.
class SubscribeManagerTest : public BonusPanelFixture {
  protected:
    void SetUp() override {
        BonusPanelFixture::SetUp();
        // The base address is static state shared by the whole test program, so it is read before
        // it is replaced and put back in TearDown().
        previousBaseUrl = HttpSystem::BaseUrl();
        HttpSystem::SetBaseUrl(ClosedPort::Url());
        HttpSystem::ResetRateLimit();
        NetworkReachability::SetOverride(NetworkReachability::Kind::ViaLocalNetwork);
        // Returning true reports the page as opened. The lambda captures this, so TearDown() has
        // to clear the opener before the fixture is gone.
        UrlOpener::Set([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
        // Created before the panel opens, so it is already in the scene when a test follows a
        // network and then reads the last recorded action from it.
        stats = SceneManager::Instance().CreateObject("GameStatsSystem")->AddComponent<GameStatsSystem>();
        Open();
    }
    void TearDown() override {
        UrlOpener::Set(nullptr);
        NetworkReachability::SetOverride(std::nullopt);
        // Drops requests still in flight, so that no reply is delivered once this fixture's
        // objects are gone.
        HttpClient::Instance().AbortAll();
        HttpSystem::SetBaseUrl(previousBaseUrl);
        BonusPanelFixture::TearDown();
    }
    // The panel as the menu opens it; its own request to the closed port is dropped, the tests
    // hand it the answers.
    void Open() {
        OpenPanel(SubscribeManager::CONTAINER_NAME);
        HttpClient::Instance().AbortAll();
        manager = panel->GetComponent<SubscribeManager>();
        // A fatal failure here ends only Open() itself. When it comes from SetUp(), gtest also
        // skips the test body, so no test starts with a null manager.
        ASSERT_NE(manager, nullptr);
    }
    // The game closed and started again over the same save store.
    void Restart() {
        // Only the panel goes away. The save store, the list of opened pages and the stats object
        // carry over, so what the new panel knows of earlier follows can come only from the store.
        // Open() then points manager at the new component.
        SceneManager::Instance().Destroy(*panel);
        Frame();
        Open();
    }
    // Hands the reply straight to the manager's handler, with no HTTP involved, and runs a frame
    // so the result can be read from the scene.
    void Answer(int64_t status, const std::string& text) {
        manager->ResponseAuthHandler(HttpResponse{status, text, "", true});
        Frame();
    }
    // Asks for activity in the hierarchy, so a row under an inactive parent counts as hidden. The
    // prefix is the capitalised object name: "Video" gives "VideoSubscribeRow".
    bool RowShown(const char* prefix) {
        return Object(std::string(prefix) + "SubscribeRow").activeInHierarchy();
    }
    Button& Follow(const char* prefix) { return ButtonOf(std::string(prefix) + "SubscribeButton"); }
    std::string FollowText(const char* prefix) { return Text(std::string(prefix) + "SubscribeButton"); }
    // Reads the badge's own flag, unlike RowShown(), so the result does not depend on whether the
    // row around it is visible.
    bool BadgeShown(const char* prefix) {
        return Object(std::string(prefix) + "SubscribeReward").activeSelf();
    }
    void PressFollow(const char* prefix) { Press(std::string(prefix) + "SubscribeButton"); }

    std::string previousBaseUrl;
    // Pages passed to the opener, in order. Restart() does not empty it, which lets a test count
    // openings across two runs of the panel.
    std::vector<std::string> opened;
    // Belongs to the panel object and is looked up again by each Open(); after a restart the
    // earlier pointer is no longer valid.
    SubscribeManager* manager = nullptr;
    GameStatsSystem* stats = nullptr;
};

TEST_F(SubscribeManagerTest, TheTemplateGivesEveryNetworkItsRowButtonAndBadge) {
    // Fatal on a wrong size, because the checks below index the first three entries.
    ASSERT_EQ(manager->socialMedias.size(), 3u);
    for (const auto& media : manager->socialMedias) {
        EXPECT_TRUE(media.subscribeButton) << media.name;
        EXPECT_TRUE(media.coinGO) << media.name;
        EXPECT_GT(media.rewardCoins, 0) << media.name;
    }
    EXPECT_EQ(manager->socialMedias[0].name, "video");
    EXPECT_EQ(manager->socialMedias[1].name, "community");
    EXPECT_EQ(manager->socialMedias[2].name, "news");
    EXPECT_TRUE(manager->subscribeDescriptionLabel);
    // SetUp() aborted the panel's own request and no answer has been handed over yet, so this is
    // the state the template starts in.
    for (const char* row : {"Video", "Community", "News"})
        EXPECT_FALSE(RowShown(row)) << row << ": hidden until the server offers it";
}

// The cases run one after another on the same panel, so an answer must also withdraw what the last
// one offered: the first shows video and news, the second must hide both and show community, and
// the third must hide community again.
TEST_F(SubscribeManagerTest, TheAnswerShowsOnlyTheOfferedNetworksWithTheirPages) {
    struct Case {
        const char* answer;
        bool video, community, news;
    };
    const Case cases[] = {
        {ANSWER, true, false, true},
        // An empty address is no offer; a key no row carries changes nothing.
        {R"({"subscribe_info_message": "m", "social_network": {"video": "", "community": "https://zv.test/c",
             "forum": "https://zv.test/f"}})",
         false, true, false},
        {R"({"subscribe_info_message": "m", "social_network": {}})", false, false, false},
    };
    for (const Case& c : cases) {
        Answer(200, c.answer);
        EXPECT_EQ(RowShown("Video"), c.video) << c.answer;
        EXPECT_EQ(RowShown("Community"), c.community) << c.answer;
        EXPECT_EQ(RowShown("News"), c.news) << c.answer;
    }
    // The last case left every row hidden, so a full answer is given again before the text and the
    // addresses are read. Find() takes the lower-case key of the answer, not the capitalised
    // prefix of the scene objects.
    Answer(200, ANSWER);
    EXPECT_EQ(Text("SubscribeDescription"), "Follow us for Electrons");
    EXPECT_EQ(manager->Find("video")->url, "https://zv.test/video");
    EXPECT_EQ(manager->Find("news")->url, "https://zv.test/news");
}

TEST_F(SubscribeManagerTest, FollowingOpensThePageAndPaysTheRewardOnce) {
    Answer(200, ANSWER);
    // Taken from the template rather than written as a number, so the test holds when the reward
    // is retuned.
    const int32_t reward = manager->Find("video")->rewardCoins;
    const int32_t before = Soft();
    ASSERT_TRUE(Follow("Video").interactable);
    // The button pulsates only while there is something to follow; the same component must be
    // disabled once the reward is paid.
    ASSERT_TRUE(Follow("Video").gameObject().GetComponent<PulsateSceneObjectView>()->enabled());
    PressFollow("Video");
    EXPECT_EQ(opened, std::vector<std::string>{"https://zv.test/video"});
    EXPECT_EQ(Soft(), before + reward);
    EXPECT_EQ(FollowText("Video"), "Subscribed");
    EXPECT_FALSE(Follow("Video").interactable);
    EXPECT_FALSE(Follow("Video").gameObject().GetComponent<PulsateSceneObjectView>()->enabled());
    EXPECT_FALSE(BadgeShown("Video"));
    EXPECT_TRUE(SubscribeManager::IsSubscribed("video"));
    EXPECT_EQ(stats->lastActionId(), GameStatsSystem::ACTION_SUBSCRIBE);
    EXPECT_EQ(stats->lastActionDescription(), "video");

    // Neither a second press nor a call past the button pays again; the other network is untouched.
    PressFollow("Video");
    Follow("Video").Click();
    EXPECT_EQ(Soft(), before + reward);
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_FALSE(SubscribeManager::IsSubscribed("news"));
    EXPECT_EQ(FollowText("News"), "Follow");
    EXPECT_TRUE(BadgeShown("News"));
}

TEST_F(SubscribeManagerTest, TheKeyboardReachesEveryOfferedButton) {
    panel->AddComponent<KeyboardNavigation>(); // as the rewards menu gives its panels
    Answer(200, ANSWER);
    // Presses and releases the key within one input frame, so the event system has to act on the
    // press itself and not on a key still held. BeginFrame() comes first so that the edges of the
    // previous key are not seen again.
    const auto key = [](KeyCode code) {
        Input::BeginFrame();
        Input::SetKey(code, true);
        Input::SetKey(code, false);
        UIEventSystem::Process();
        StepFrames(1);
    };
    const int32_t before = Soft();
    key(KeyCode::Return);
    EXPECT_EQ(FollowText("Video"), "Subscribed") << "the first offered button has the focus";
    // Focus moves on from the video button. Community lies between the two in the template's order
    // but was not offered, so the next stop must be news.
    key(KeyCode::Tab);
    GameObject* focused = UIEventSystem::focused();
    ASSERT_NE(focused, nullptr);
    EXPECT_EQ(focused->name, "NewsSubscribeButton") << "the hidden row is skipped";
    key(KeyCode::Return);
    EXPECT_EQ(FollowText("News"), "Subscribed");
    EXPECT_EQ(Soft(), before + manager->Find("video")->rewardCoins + manager->Find("news")->rewardCoins);
}

TEST_F(SubscribeManagerTest, SubscribedStaysForGoodAfterARestart) {
    Answer(200, ANSWER);
    PressFollow("News");
    // The balance with the news reward already in it; after the restart it must not move.
    const int32_t after = Soft();
    Restart();
    // A new panel offers nothing until it is answered, so the rows need the answer again before
    // their state can be checked.
    Answer(200, ANSWER);
    EXPECT_EQ(FollowText("News"), "Subscribed");
    EXPECT_FALSE(Follow("News").interactable);
    EXPECT_FALSE(BadgeShown("News"));
    PressFollow("News");
    Follow("News").Click();
    EXPECT_EQ(Soft(), after);
    EXPECT_EQ(opened.size(), 1u) << "the page of a subscribed network does not open again";
    EXPECT_EQ(FollowText("Video"), "Follow") << "only the network that paid";
    EXPECT_TRUE(Follow("Video").interactable);
}

TEST_F(SubscribeManagerTest, OfflineTheRewardIsRefusedAndTheButtonStaysForAnotherTry) {
    Answer(200, ANSWER);
    const int32_t before = Soft();
    // Switched off only after the answer has arrived, so the rows are offered and the press alone
    // meets the missing connection.
    NetworkReachability::SetOverride(NetworkReachability::Kind::NotReachable);
    PressFollow("Video");
    EXPECT_EQ(Soft(), before);
    EXPECT_FALSE(SubscribeManager::IsSubscribed("video"));
    // The save key is the bare network name. HasKey() tells a missing entry from a stored false,
    // which IsSubscribed() alone would not show.
    EXPECT_FALSE(SaveSystem::Instance().HasKey("video")) << "nothing saved, not even false";
    EXPECT_EQ(FollowText("Video"), "Follow");
    EXPECT_TRUE(Follow("Video").interactable);
    EXPECT_TRUE(BadgeShown("Video"));
    const Toast* toast = Toast::Instance();
    ASSERT_NE(toast, nullptr);
    EXPECT_TRUE(toast->IsShowing());
    EXPECT_EQ(toast->text(),
              "No internet connection, please connect to internet. , please connect to internet.");
    EXPECT_EQ(toast->icon(), "error");
    // The toast stays for five seconds; the tolerance covers time that has run since it appeared.
    EXPECT_NEAR(toast->secondsLeft(), 5, 0.1);
    const auto errors = log.Errors();
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors.back(), "ConfirmSubscription No internet connection, please connect to internet.");

    // No new answer is given, so the retry works on the same row and address and shows that the
    // refusal left them usable.
    NetworkReachability::SetOverride(NetworkReachability::Kind::ViaLocalNetwork);
    PressFollow("Video");
    EXPECT_EQ(Soft(), before + manager->Find("video")->rewardCoins) << "the next try online pays";
}

TEST_F(SubscribeManagerTest, AnAnswerThePanelCannotUseIsLoggedAndChangesNothing) {
    // A good answer first, so there is a state to disturb. The unusable ones that carry an address
    // offer community, which is hidden here, so a partly applied answer would show up as a new
    // row.
    Answer(200, ANSWER);
    const std::string description = Text("SubscribeDescription");
    struct Case {
        int64_t status;
        const char* text;
    };
    // In order: no message, no networks, networks of the wrong type, text that is not JSON, a
    // complete body under status 500, and status 0 with no body. The fifth shows that the status
    // is checked and not just the content.
    for (const Case& c : {Case{200, R"({"social_network": {"community": "https://zv.test/c"}})"},
                          Case{200, R"({"subscribe_info_message": "m"})"},
                          Case{200, R"({"subscribe_info_message": "m", "social_network": "community"})"},
                          Case{200, "not json at all"}, Case{500, R"({"subscribe_info_message": "m",
                              "social_network": {"community": "https://zv.test/c"}})"},
                          Case{0, ""}}) {
        // Errors pile up over the loop, so each pass counts from here. At least two new ones must
        // come, and the last two are compared by position, which leaves room for other lines
        // before them.
        const size_t before = log.Errors().size();
        Answer(c.status, c.text);
        const auto errors = log.Errors();
        ASSERT_GE(errors.size(), before + 2) << c.text;
        EXPECT_EQ(errors[errors.size() - 2],
                  "Invalid response format: 'social_network' of 'subscribe_info_message' key is missing.");
        EXPECT_EQ(errors.back(),
                  "Or response.responseCode != 200 with SubscribeManager.ResponseAuthHandler=" +
                      std::string(c.text) + ", response.responseCode=" + std::to_string(c.status));
        EXPECT_TRUE(RowShown("Video")) << c.text;
        EXPECT_FALSE(RowShown("Community")) << c.text;
        EXPECT_TRUE(RowShown("News")) << c.text;
        EXPECT_EQ(Text("SubscribeDescription"), description) << c.text;
        EXPECT_EQ(manager->Find("video")->url, "https://zv.test/video");
    }
}

TEST_F(SubscribeManagerTest, EveryOpeningAsksTheServerAgain) {
    // Counts requests by their log line, so an aborted request still counts. The space after the
    // path keeps longer paths with the same beginning out.
    const auto asked = [this] {
        int count = 0;
        for (const std::string& line : log.Infos())
            count += line.starts_with("Client GET requested /api/v1/subscribe ") ? 1 : 0;
        return count;
    };
    const int before = asked();
    EXPECT_EQ(before, 1) << "the first opening, which creates the manager, asks too";
    // SetUp() already opened the panel once, so the count must go from 1 to 2 and then to 3.
    for (int opening = 1; opening <= 2; ++opening) {
        Reopen();
        HttpClient::Instance().AbortAll();
        EXPECT_EQ(asked(), before + opening) << "opening " << opening;
    }
}

TEST_F(SubscribeManagerTest, DestroyedManagerLeavesNoListenerOnTheButtons) {
    Answer(200, ANSWER);
    Button& video = Follow("Video");
    // Destroys the component alone; the panel and its buttons stay, so the reference taken above
    // is still good.
    SceneManager::Instance().Destroy(*manager);
    Frame();
    // A listener left behind would call into the destroyed manager on the next click.
    EXPECT_TRUE(video.onClick.empty()) << "the scene's button outlives the manager";
    const int32_t before = Soft();
    video.Click();
    EXPECT_EQ(Soft(), before);
    EXPECT_TRUE(opened.empty());
}

} // namespace
