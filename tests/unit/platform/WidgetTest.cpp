/*
 * Drives the slider, toggle and input field widgets with simulated mouse, finger and text events,
 * and checks their values, the label they show and the callbacks they fire. Events passed to Frame
 * in one call belong to the same frame, so a press, a move and a release are sent as separate
 * frames when the test needs to see the state between them. The input field tests share a fixture
 * that builds a field with a text label inside it and a second element elsewhere, whose only job
 * is to take the press that ends editing.
 */
#include "platform/InputField.h"
#include "platform/Slider.h"
#include "platform/TextLabel.h"
#include "platform/Toggle.h"
#include "unit/platform/UITestSupport.h"

#include <gtest/gtest.h>

namespace {

using Widgets = UIFixture;

TEST_F(Widgets, SliderFollowsPressAndDragClampsAndNotifiesChangesOnly) {
    // 400 wide from x 440 to 840.
    auto* o = Element("Slider", {640, 360}, {400, 40});
    // The slider has to react to presses even though the image on its own object is disabled.
    o->GetComponent<UIImage>()->SetEnabled(false);
    auto* slider = o->AddComponent<Slider>();
    slider->minValue = 10;
    slider->maxValue = 20;
    std::vector<float> heard;
    slider->onValueChanged.push_back([&](float v) { heard.push_back(v); });

    // The press lands 100 pixels into the 400 pixel track, a quarter of the way, so the value is
    // 10 + 0.25 * 10 = 12.5.
    Frame({MouseDown({540, 360})});
    EXPECT_NEAR(slider->value(), 12.5f, 1e-3);
    Frame({PlatformEvent::MouseMotion({740, 500})});
    EXPECT_NEAR(slider->value(), 17.5f, 1e-3) << "dragging away vertically still slides";
    // Far past the right end at x 840 the fraction is held at 1, which gives the maximum of 20.
    Frame({PlatformEvent::MouseMotion({2000, 360})});
    EXPECT_FLOAT_EQ(slider->value(), 20);
    Frame({MouseUp({2000, 360})});
    Frame({PlatformEvent::MouseMotion({440, 360})});
    EXPECT_FLOAT_EQ(slider->value(), 20) << "moving without a press changes nothing";
    // One call for each real change: 12.5, 17.5 and 20. The release and the move after it add
    // nothing.
    ASSERT_EQ(heard.size(), 3u);

    slider->wholeNumbers = true;
    slider->SetValue(13.4f);
    EXPECT_FLOAT_EQ(slider->value(), 13);
    // Values set from code are held to the range as well, so -5 becomes the minimum of 10.
    slider->SetValue(-5);
    EXPECT_FLOAT_EQ(slider->value(), 10);
    heard.clear();
    // The value is already 10, so setting it again must not call the listeners.
    slider->SetValue(10);
    EXPECT_TRUE(heard.empty());
}

TEST_F(Widgets, SliderDragsByTouchToo) {
    auto* slider = Element("Slider", {640, 360}, {400, 40})->AddComponent<Slider>();
    // The same finger id has to carry the press and the move. It goes from the left end to the
    // middle of the track, hence 0.5.
    Frame({FingerDown(3, {440, 360})});
    Frame({FingerMove(3, {640, 360})});
    EXPECT_NEAR(slider->value(), 0.5f, 0.01);
}

TEST_F(Widgets, ToggleFlipsOnClickAndReportsIt) {
    auto* toggle = Element("Toggle", {100, 100}, {40, 40})->AddComponent<Toggle>();
    std::vector<bool> heard;
    toggle->onValueChanged.push_back([&](bool v) { heard.push_back(v); });
    Click({100, 100});
    EXPECT_TRUE(toggle->IsOn());
    Tap({100, 100});
    EXPECT_FALSE(toggle->IsOn());
    toggle->SetIsOn(false);
    toggle->interactable = false;
    Click({100, 100});
    EXPECT_FALSE(toggle->IsOn());
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
}

class FieldWidgets : public UIFixture {
  protected:
    void SetUp() override {
        UIFixture::SetUp();
        auto* o = Element("Field", {640, 200}, {400, 60});
        field = o->AddComponent<InputField>();
        auto* text = Element("Text", {640, 200}, {380, 50}, o);
        text->GetComponent<UIImage>()->raycastTarget = false;
        label = text->AddComponent<TextLabel>();
        field->placeholder = "name";
        Element("Elsewhere", {640, 600}, {200, 60});
    }
    std::string Shown() const {
        // Drops a trailing caret, which comes and goes with blinking, so that comparisons do not
        // depend on the frame they run in.
        std::string s = label->text;
        if (!s.empty() && s.back() == '|') s.pop_back();
        return s;
    }
    InputField* field = nullptr;
    TextLabel* label = nullptr;
};

TEST_F(FieldWidgets, TypingNeedsFocusAndEditsTheText) {
    Frame({PlatformEvent::Text("ignored")});
    EXPECT_EQ(field->text, "");
    EXPECT_FALSE(Input::textInputActive());

    Tap({640, 200});
    EXPECT_TRUE(field->IsFocused());
    EXPECT_TRUE(Input::textInputActive()) << "focus turns text input on";
    Frame({PlatformEvent::Text("héllo"), PlatformEvent::Text("!")});
    EXPECT_EQ(field->text, "héllo!");
    // One plain and three repeated backspaces take four letters off the end: "!", "o", "l" and
    // "l".
    Frame({PlatformEvent::Backspace(), PlatformEvent::Backspace(true), PlatformEvent::Backspace(true),
           PlatformEvent::Backspace(true)});
    EXPECT_EQ(field->text, "hé") << "held backspace repeats";
    Frame({PlatformEvent::Backspace()});
    EXPECT_EQ(field->text, "h") << "a two-byte letter goes in one backspace";
    EXPECT_EQ(Shown(), "h");

    Click({640, 600});
    EXPECT_FALSE(field->IsFocused()) << "a press elsewhere ends editing";
    EXPECT_FALSE(Input::textInputActive());
    Frame({PlatformEvent::Text("x")});
    EXPECT_EQ(field->text, "h");
}

TEST_F(FieldWidgets, PasswordIsMaskedLimitApplies_PlaceholderWhenEmpty) {
    EXPECT_EQ(field->DisplayText(), "name");
    field->isPassword = true;
    field->characterLimit = 4;
    std::vector<std::string> heard;
    field->onValueChanged.push_back([&](const std::string& t) { heard.push_back(t); });
    field->onEndEdit.push_back([&](const std::string& t) { heard.push_back("end:" + t); });
    Click({640, 200});
    Frame({PlatformEvent::Text("secret")});
    EXPECT_EQ(field->text, "secr");
    EXPECT_EQ(Shown(), "****");
    // Return is set as a key state rather than sent as an event, so the event system is run by
    // hand before the frame step that refreshes the label.
    Input::SetKey(KeyCode::Return, true);
    UIEventSystem::Process();
    StepFrames(1);
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(label->text, "****") << "no caret once editing ended";
    EXPECT_EQ(heard, (std::vector<std::string>{"secr", "end:secr"}));
}

TEST_F(FieldWidgets, CaretBlinksWhileFocused) {
    Click({640, 200});
    Frame({PlatformEvent::Text("ab")});
    int withCaret = 0;
    for (int i = 0; i < 60; ++i) {
        Frame();
        withCaret += label->text == "ab|";
    }
    // A caret shown about half the time gives roughly 30 of 60 frames. The wide bounds leave room
    // for where in the blink the count starts.
    EXPECT_GT(withCaret, 20);
    EXPECT_LT(withCaret, 40);
}

} // namespace
