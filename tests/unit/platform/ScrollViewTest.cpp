/*
 * Drives a scroll view with wheel, mouse and finger events and checks its offset and which rows
 * can be clicked. The fixture builds the view, its content and a button in each row, and the
 * buttons record their index when clicked. Offsets count units scrolled down from the top, and the
 * steps of a test build on the offset left by the one before.
 */
#include "platform/ScrollView.h"

#include "platform/Button.h"
#include "unit/platform/UITestSupport.h"

#include <gtest/gtest.h>

namespace {

// A 400x200 viewport at x 440..840, y 260..460, over a column of ten 100-unit rows (1000 high).
class ScrollViews : public UIFixture {
  protected:
    void SetUp() override {
        UIFixture::SetUp();
        view = Element("View", {640, 360}, {400, 200});
        scroll = view->AddComponent<ScrollView>();
        auto* content = SceneManager::Instance().CreateObject("Content", &view->transform);
        auto* rt = content->AddComponent<RectTransform>();
        // Anchored to the top edge across the full width, with the pivot at the top, so the
        // content hangs down from the top of the viewport.
        rt->anchorMin = {0, 1};
        rt->anchorMax = {1, 1};
        rt->pivot = {0.5f, 1};
        rt->sizeDelta = {0, 1000};
        for (int i = 0; i < 10; ++i) {
            auto* row = Element("Row" + std::to_string(i), {640, 310 + 100.0f * static_cast<float>(i)},
                                {380, 90}, content);
            // The index is captured by value because the listener outlives the loop.
            row->AddComponent<Button>()->AddListener([this, i] { clicked.push_back(i); });
        }
    }
    void Wheel(Vec2 at, float notches) {
        // The motion comes first, so that the pointer is already in place when the wheel turns.
        Frame({PlatformEvent::MouseMotion(at), PlatformEvent::MouseWheel(notches)});
    }
    GameObject* view = nullptr;
    ScrollView* scroll = nullptr;
    std::vector<int> clicked;
};

TEST_F(ScrollViews, TheWheelMovesTheContentWithinItsHeight) {
    struct Case {
        float notches;
        float offset;
    };
    // 40 units a notch; the content can move 1000 - 200 = 800 units.
    for (const Case& c : {Case{-1, 40}, Case{-2, 120}, Case{-100, 800}, Case{1, 760}, Case{100, 0}}) {
        Wheel({640, 360}, c.notches);
        EXPECT_FLOAT_EQ(scroll->offset(), c.offset) << c.notches;
    }
    Wheel({100, 100}, -3);
    EXPECT_FLOAT_EQ(scroll->offset(), 0) << "the wheel away from the view does not scroll it";
}

TEST_F(ScrollViews, DraggingByMouseOrFingerMovesTheContentClamped) {
    // The press lands on row 1, so a drag has to work from on top of a button.
    Frame({MouseDown({640, 440})});
    Frame({PlatformEvent::MouseMotion({640, 340})});
    EXPECT_FLOAT_EQ(scroll->offset(), 100) << "dragging up shows what is below";
    // The drag goes on after the pointer has left the viewport, and stops at the limit.
    Frame({PlatformEvent::MouseMotion({640, -3000})});
    EXPECT_FLOAT_EQ(scroll->offset(), 800);
    Frame({MouseUp({640, -3000})});
    Frame({FingerDown(4, {700, 300})});
    Frame({FingerMove(4, {700, 450})});
    EXPECT_FLOAT_EQ(scroll->offset(), 650);
    Frame({FingerMove(4, {700, 2000})});
    EXPECT_FLOAT_EQ(scroll->offset(), 0);
    EXPECT_FLOAT_EQ(scroll->normalizedPosition(), 1);
}

TEST_F(ScrollViews, RowsOutsideTheViewportTakeNoClicks) {
    Click({640, 810}); // row 5 lies there, below the viewport
    EXPECT_TRUE(clicked.empty());
    Click({640, 310});
    EXPECT_EQ(clicked, std::vector<int>{0});
    // Position 1 is the top and 0 the bottom: (1 - 0.375) x 800 = 500.
    scroll->SetNormalizedPosition(0.375f); // 500 units down: row 5 is now at the top
    EXPECT_FLOAT_EQ(scroll->offset(), 500);
    Frame();
    Click({640, 310});
    EXPECT_EQ(clicked, (std::vector<int>{0, 5}));
    Click({640, 210}); // row 4 moved above the viewport
    EXPECT_EQ(clicked, (std::vector<int>{0, 5}));
}

} // namespace
