/*
 * Checks how mouse and finger events travel through a UI scene: from events fed in frame by frame,
 * through the mouse and touch state of Input, to raycast hits, button tints and clicks. Each test
 * builds its elements with the fixture and asserts between frames, because phases and pressed
 * states change from one frame to the next. The steps inside a test depend on their order, since
 * later checks build on the touches and click counts that earlier ones left.
 */
#include "platform/Button.h"
#include "platform/TextLabel.h"
#include "unit/platform/UITestSupport.h"

#include <gtest/gtest.h>

namespace {

using PointerInput = UIFixture;

TEST_F(PointerInput, RaycastPicksTheTopmostAndPassesThroughNonTargets) {
    // Back spans x 440 to 840 and Front 540 to 740, so the probe at x = 460 reaches Back alone,
    // while at 640 both lie under the point and the later one wins.
    auto* back = Element("Back", {640, 360}, {400, 400});
    auto* front = Element("Front", {640, 360}, {200, 200});
    auto* label = Element("Label", {640, 360}, {100, 100}, front);
    label->GetComponent<UIImage>()->raycastTarget = false;
    // Spans x 545 to 575, clear of the label's 590 to 690, so the probe at 560 compares only the
    // child with its parent.
    auto* child = Element("Child", {540 + 20, 360}, {30, 30}, front);

    EXPECT_EQ(UIEventSystem::Raycast({640, 360}), front) << "the label lets pointers through";
    EXPECT_EQ(UIEventSystem::Raycast({560, 360}), child) << "children lie over their parent";
    EXPECT_EQ(UIEventSystem::Raycast({460, 360}), back);
    EXPECT_EQ(UIEventSystem::Raycast({100, 100}), nullptr);
    front->SetActive(false);
    EXPECT_EQ(UIEventSystem::Raycast({640, 360}), back) << "inactive elements are not hit";

    auto* top = SceneManager::Instance().CreateObject("TopCanvas");
    top->AddComponent<Canvas>()->sortingOrder = 10;
    top->GetComponent<Canvas>()->referenceResolution = {1280, 720};
    auto* overlay = Element("Overlay", {640, 360}, {50, 50}, nullptr);
    // The move has to come before the raycast, since the overlay is ranked by the canvas it sits
    // under.
    overlay->transform.SetParent(&top->transform, false);
    EXPECT_EQ(UIEventSystem::Raycast({640, 360}), overlay) << "a higher canvas is on top";
}

struct ClickCase {
    const char* how;
    bool touch;
};

class ButtonClicks : public UIFixture, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(ButtonClicks, ArriveOnceThoughTheSystemCopiesEveryPress) {
    auto* o = Element("Button", {640, 360}, {200, 80});
    auto* label = Element("Text", {640, 360}, {180, 60}, o);
    label->AddComponent<TextLabel>();
    // The label covers the press point, so as a raycast target it would be hit in place of the
    // button.
    label->GetComponent<UIImage>()->raycastTarget = false;
    auto* button = o->AddComponent<Button>();
    int clicks = 0;
    button->AddListener([&] { ++clicks; });
    if (GetParam().touch)
        Tap({650, 365});
    else
        Click({650, 365});
    // A copy of the press that got through as the other device would make this 2.
    EXPECT_EQ(clicks, 1);
    if (GetParam().touch) {
        EXPECT_FALSE(Input::GetMouseButtonUp(0)) << "the mouse copy of a tap is dropped";
    } else {
        EXPECT_EQ(Input::touchCount(), 0) << "the touch copy of a click is dropped";
    }
}

// The `how` text becomes the end of the test's name, so it must be unique in this list and use
// only letters, digits and underscores, as GoogleTest demands.
INSTANTIATE_TEST_SUITE_P(ByMouseAndByTouch, ButtonClicks,
                         ::testing::Values(ClickCase{"mouse", false}, ClickCase{"touch", true}),
                         [](const auto& info) { return std::string(info.param.how); });

TEST_F(PointerInput, ClickNeedsReleaseOverTheSameButtonAndAnInteractableOne) {
    auto* o = Element("Button", {640, 360}, {200, 80});
    auto* button = o->AddComponent<Button>();
    int clicks = 0;
    button->AddListener([&] { ++clicks; });
    // Press and release come in separate frames here, so that the pressed state and its tint can
    // be seen in between.
    Frame({MouseDown({640, 360})});
    EXPECT_TRUE(button->IsPressed());
    EXPECT_EQ(o->GetComponent<UIImage>()->tint, button->pressedColor);
    Frame({MouseUp({100, 100})});
    EXPECT_EQ(clicks, 0) << "released away from the button";
    EXPECT_FALSE(button->IsPressed());

    Frame({MouseDown({640, 360}), MouseUp({640, 360})});
    EXPECT_EQ(clicks, 1) << "press and release inside one frame";

    button->interactable = false;
    Click({640, 360});
    // Still 1 from the step before: the disabled button added nothing.
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(o->GetComponent<UIImage>()->tint, button->disabledColor);
}

TEST_F(PointerInput, HoverTintsAndLeavingRestores) {
    auto* o = Element("Button", {640, 360}, {200, 80});
    auto* button = o->AddComponent<Button>();
    Frame({PlatformEvent::MouseMotion({640, 360})});
    EXPECT_EQ(o->GetComponent<UIImage>()->tint, button->highlightedColor);
    Frame({PlatformEvent::MouseMotion({10, 10})});
    EXPECT_EQ(o->GetComponent<UIImage>()->tint, button->normalColor);
}

TEST_F(PointerInput, TouchesKeepTheirOwnIdsAndPhases) {
    // The platform's finger ids are mapped to small ones in order of arrival: 1001 becomes 0 and
    // 2002 becomes 1.
    Frame({FingerDown(1001, {100, 100}), FingerDown(2002, {900, 500})});
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_NEAR(Input::GetTouch(1).position.x, 900, 0.5);

    // Finger 1001 sends nothing this frame, so it goes from Began to Stationary, while the other
    // moves from x = 900 to 950, a delta of 50.
    Frame({FingerMove(2002, {950, 500})});
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Moved);
    EXPECT_NEAR(Input::GetTouch(1).deltaPosition.x, 50, 0.5);

    Frame({FingerUp(1001, {100, 100})});
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    // An ended touch stays listed for the frame of its release, and this empty frame removes it.
    // Index 0 then holds the touch with id 1, so an index into the list is not a finger id.
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);

    Frame({FingerDown(3003, {10, 10})});
    EXPECT_EQ(Input::GetTouch(1).fingerId, 0) << "a freed id is reused";
    // Takes effect on the phases at once, without a frame; the next frame then empties the list.
    Input::CancelTouches();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(PointerInput, CancelledTouchReleasesWithoutClicking) {
    auto* button = Element("Button", {640, 360}, {200, 80})->AddComponent<Button>();
    int clicks = 0;
    button->AddListener([&] { ++clicks; });
    Frame({FingerDown(5, {640, 360})});
    EXPECT_TRUE(button->IsPressed());
    Input::CancelTouches();
    // Run directly, with no frame in between, so that the event system sees the touch while it is
    // still listed as Canceled.
    UIEventSystem::Process();
    EXPECT_FALSE(button->IsPressed());
    EXPECT_EQ(clicks, 0);
}

TEST_F(PointerInput, TwoFingersPressTwoButtonsAtOnce) {
    auto* left = Element("Left", {200, 600}, {150, 150})->AddComponent<Button>();
    auto* right = Element("Right", {1080, 600}, {150, 150})->AddComponent<Button>();
    int l = 0, r = 0;
    left->AddListener([&] { ++l; });
    right->AddListener([&] { ++r; });
    Frame({FingerDown(1, {200, 600})});
    Frame({FingerDown(2, {1080, 600})});
    EXPECT_TRUE(left->IsPressed());
    EXPECT_TRUE(right->IsPressed());
    // The finger that came down last goes up first, which shows that a release is matched to its
    // own finger's button and not to the oldest press.
    Frame({FingerUp(2, {1080, 600})});
    EXPECT_EQ(r, 1);
    EXPECT_TRUE(left->IsPressed()) << "the other finger still holds its button";
    Frame({FingerUp(1, {200, 600})});
    EXPECT_EQ(l, 1);
}

} // namespace
