// The friends panel of level 1's rewards menu, through the real pointer and key path: the friend's
// code is typed after a tap on its field (touch) and after reaching the field with Tab and Enter
// (keyboard only).
#include "account/ReferralController.h"
#include "platform/Input.h"
#include "platform/InputField.h"
#include "platform/PlatformEvent.h"
#include "platform/UIEventSystem.h"
#include "rewards/MarketingManager.h"
#include "server_api/HttpSystem.h"
#include "support/ClosedPort.h"
#include "support/RealSceneFixture.h"

namespace {

class FriendsPanelInLevelTest : public RealSceneFixture {
  protected:
    void SetUp() override {
        RealSceneFixture::SetUp();
        // The panel's account check goes to a closed port, never to a real server.
        previousBaseUrl = HttpSystem::BaseUrl();
        HttpSystem::SetBaseUrl(ClosedPort::Url());
        Open("Gameplay");
        Frame();
        ASSERT_NE(MarketingManager::Instance.get(), nullptr);
        MarketingManager::Instance->DisplayContainerByButtonNameAndHideOtherContainers("ReferralBonusButton",
                                                                                       false);
        for (int i = 0; i < 40; ++i)
            Frame(); // the slide-in ends
        GameObject* object = SceneManager::Instance().Find(ReferralController::SAVE_REFERRER_INPUT);
        ASSERT_NE(object, nullptr);
        field = object->GetComponent<InputField>();
        ASSERT_NE(field, nullptr);
    }
    void TearDown() override {
        HttpClient::Instance().AbortAll();
        HttpSystem::SetBaseUrl(previousBaseUrl);
        RealSceneFixture::TearDown();
    }
    void Key(KeyCode key) {
        Input::BeginFrame();
        Input::SetKey(key, true);
        UIEventSystem::Process();
        StepFrames(1);
        Input::BeginFrame();
        Input::SetKey(key, false);
        UIEventSystem::Process();
        StepFrames(1);
    }
    static Vec2 Centre(const ScreenRect& r) { return {r.x + r.w / 2, r.y + r.h / 2}; }

    InputField* field = nullptr;
    std::string previousBaseUrl;
};

TEST_F(FriendsPanelInLevelTest, FriendsCodeIsTypedAfterATap) {
    Tap(Centre(RectOf(ReferralController::SAVE_REFERRER_INPUT)));
    ASSERT_TRUE(field->IsFocused());
    EXPECT_TRUE(Input::textInputActive()) << "the on-screen keyboard is asked for";
    Frame({PlatformEvent::Text("K7Q2")});
    EXPECT_EQ(field->text, "K7Q2");
}

TEST_F(FriendsPanelInLevelTest, KeyboardReachesTheFieldAndTypesIntoIt) {
    for (int step = 0; step < 30 && UIEventSystem::focused() != &field->gameObject(); ++step)
        Key(KeyCode::Tab);
    ASSERT_EQ(UIEventSystem::focused(), &field->gameObject()) << "Tab never reached the friend's code field";
    Key(KeyCode::Return);
    ASSERT_TRUE(field->IsFocused());
    Frame({PlatformEvent::Text("M9XA")});
    Key(KeyCode::Return);
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(field->text, "M9XA");
    // Tab goes on to the save button once typing has ended.
    Key(KeyCode::Tab);
    ASSERT_NE(UIEventSystem::focused(), nullptr);
    EXPECT_EQ(UIEventSystem::focused()->name, ReferralController::SAVE_REFERRER_BUTTON);
}

} // namespace
