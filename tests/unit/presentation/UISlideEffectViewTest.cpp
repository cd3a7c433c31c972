#include "presentation/UISlideEffectView.h"

#include "foundation/DebugSystem.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "support/EngineFixture.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

class UISlideEffectViewTest : public EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Time::setTimeScale(0); // the panels must move in a paused game
        panel = SceneManager::Instance().CreateObject("Panel");
        panel->SetActive(false);
        rect = panel->AddComponent<RectTransform>();
        slide = panel->AddComponent<UISlideEffectView>();
    }
    Vec2 At() const { return rect->anchoredPosition; }
    GameObject* panel = nullptr;
    RectTransform* rect = nullptr;
    UISlideEffectView* slide = nullptr;
};

TEST_F(UISlideEffectViewTest, SlidesInOvershootsAndSettlesOnUnscaledTime) {
    int shown = 0;
    slide->OnEnablePromise = [&shown] { ++shown; };
    panel->SetActive(true);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(At(), (Vec2{0, 1200})); // the first step runs at once
    StepFrames(24);
    EXPECT_GT(At().y, -30);
    EXPECT_LT(At().y, 1200 - 600); // fast at first
    StepFrames(25);
    EXPECT_NEAR(At().y, -30, 3); // the bottom of the overshoot
    StepFrames(13);
    EXPECT_EQ(At(), (Vec2{0, 0}));
    EXPECT_FALSE(slide->GetIsHidden());
}

TEST_F(UISlideEffectViewTest, HidingSlidesOutOnceAndDeactivates) {
    panel->SetActive(true);
    StepFrames(70);
    slide->OnDisableRequest();
    EXPECT_TRUE(slide->GetIsHidden());
    slide->OnDisableRequest(); // a second request starts nothing
    StepFrames(12);
    EXPECT_LT(At().y, 1200.0f * 0.2f); // slow at first
    StepFrames(38);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(At(), (Vec2{0, 1200}));

    panel->SetActive(true); // every showing starts again from the top
    EXPECT_FALSE(slide->GetIsHidden());
    EXPECT_EQ(At(), (Vec2{0, 1200}));
    slide->makeHide();
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_TRUE(slide->GetIsHidden());
}

TEST_F(UISlideEffectViewTest, AMissingLayoutIsReported) {
    std::vector<std::string> lines;
    auto& log = DebugSystem::Instance();
    const int id =
        log.AddLineListener([&](int32_t, const std::string& m, const std::string&) { lines.push_back(m); });
    SceneManager::Instance().CreateObject("Bare")->AddComponent<UISlideEffectView>();
    StepFrames(2);
    log.RemoveLineListener(id);
    // Only the slide effect's own complaint counts; the error report it sends logs lines of its own.
    EXPECT_EQ(
        std::count_if(lines.begin(), lines.end(),
                      [](const std::string& l) { return l.find("UISlideEffectView") != std::string::npos; }),
        1);
}

} // namespace
