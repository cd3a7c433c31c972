/*
 * Shows score popups through one shared component and follows the canvas and label they create,
 * found by name in the scene. Position and opacity are compared with the time passed at 60 frames
 * a second. Popups destroy their own canvas, so tests that outlive one hold it by Ref, which turns
 * false once the object is gone.
 */
#include "presentation/ScorePopupView.h"

#include "foundation/DebugSystem.h"
#include "platform/GameObject.h"
#include "platform/TextLabel.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

namespace {

class ScorePopupViewTest : public EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        popups = SceneManager::Instance().CreateObject("Popups")->AddComponent<ScorePopupView>();
        // One frame lets the component start before a test uses it.
        StepFrames(1);
    }
    static TextLabel* Label() {
        GameObject* text = SceneManager::Instance().Find("ScoreText");
        return text ? text->GetComponent<TextLabel>() : nullptr;
    }
    ScorePopupView* popups = nullptr;
};

TEST_F(ScorePopupViewTest, APopupRisesThreeUnitsFadesAndGoesAfterTwoSeconds) {
    popups->ShowScorePopup({4, 2, 0}, 1, ScorePopupView::FONT_SIZE);
    GameObject* canvas = SceneManager::Instance().Find("ScoreCanvas");
    ASSERT_NE(canvas, nullptr);
    Ref<GameObject> alive(canvas);
    ASSERT_NE(Label(), nullptr);
    EXPECT_EQ(Label()->text, "+1");
    EXPECT_FLOAT_EQ(Label()->fontSize, ScorePopupView::FONT_SIZE);
    EXPECT_TRUE(Label()->color.ApproximatelyEquals({1, 0.92156863f, 0.015686275f, 1}));
    // The popup starts one unit above the given point: y is 2 + 1 = 3.
    EXPECT_EQ(canvas->transform.position(), (Vec3{4, 3, 0}));

    // After one of the two seconds, half of the three units is covered and half the opacity is
    // gone.
    StepFrames(60);
    EXPECT_NEAR(canvas->transform.position().y, 3 + 1.5f, 0.1f);
    EXPECT_NEAR(Label()->color.a, 0.5f, 0.02f);
    StepFrames(59);
    EXPECT_NEAR(canvas->transform.position().y, 6, 0.1f);
    EXPECT_NEAR(canvas->transform.position().x, 4, 0.1f);
    EXPECT_LT(Label()->color.a, 0.02f);
    // This makes 121 frames, one past the two seconds.
    StepFrames(2);
    EXPECT_FALSE(alive);
}

TEST_F(ScorePopupViewTest, APausedGameFreezesPopups) {
    popups->ShowScorePopup({0, 0, 0}, 2, ScorePopupView::FONT_SIZE);
    Ref<GameObject> canvas(SceneManager::Instance().Find("ScoreCanvas"));
    StepFrames(30);
    const Vec3 at = canvas->transform.position();
    Time::setTimeScale(0);
    // Five seconds would be more than enough for the popup to end if it ignored the time scale.
    StepFrames(300);
    EXPECT_TRUE(canvas);
    EXPECT_EQ(canvas->transform.position(), at);
}

TEST_F(ScorePopupViewTest, NegativeValuesAreRedAndZeroOnlyWarns) {
    std::vector<std::pair<int32_t, std::string>> lines;
    auto& log = DebugSystem::Instance();
    const int id = log.AddLineListener(
        [&](int32_t level, const std::string& m, const std::string&) { lines.emplace_back(level, m); });
    popups->ShowScorePopup({0, 0, 0}, 0, ScorePopupView::FONT_SIZE);
    // Looked up before the next call, which does create a canvas.
    EXPECT_EQ(SceneManager::Instance().Find("ScoreCanvas"), nullptr);
    popups->ShowScorePopup({0, 0, 0}, -5, ScorePopupView::FONT_SIZE);
    log.RemoveLineListener(id);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(
        lines[0],
        std::make_pair(DebugSystem::WARNING_TYPE,
                       std::string("Score value is zero or position is null. Popup will not be shown.")));
    ASSERT_NE(Label(), nullptr);
    EXPECT_EQ(Label()->text, "-5");
    EXPECT_TRUE(Label()->color.ApproximatelyEquals({1, 0, 0, 1}));
}

TEST_F(ScorePopupViewTest, ASecondPopupComponentRemovesItself) {
    // Held by Ref because the object is expected to destroy itself during the frame.
    Ref<GameObject> second(SceneManager::Instance().CreateObject("More popups"));
    second->AddComponent<ScorePopupView>();
    StepFrames(1);
    EXPECT_FALSE(second);
    EXPECT_TRUE(ScorePopupView::Instance == popups);
}

} // namespace
