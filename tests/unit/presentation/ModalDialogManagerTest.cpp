/*
 * Tests the yes/no dialog from the moment it builds its object tree to its destruction. SetUp
 * prepares a canvas and steps one frame so that the dialog exists, hidden; a test then calls Show
 * with a message and a callback, and clicks a button or inspects layout, pixels, colours and font
 * size. The tests rely on one dialog object that is shown again and again, with each Show setting
 * the message and callback afresh.
 */
#include "presentation/ModalDialogManager.h"

#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/RectTransform.h"
#include "platform/TextLabel.h"
#include "platform/UIImage.h"
#include "support/LogCapture.h"
#include "unit/platform/RenderTestSupport.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Preset = ModalDialogManager::AnchorPreset;

// A dialog on a 1920x1080 canvas, with a renderer so the labels can be measured.
class ModalDialogManagerTest : public RenderFixture {
  protected:
    // The canvas must exist and its name must be set before the frame is stepped, because the
    // dialog looks for its canvas when it starts. The base SetUp comes first.
    void SetUp() override {
        RenderFixture::SetUp();
        auto* canvasObject = SceneManager::Instance().CreateObject("UICanvas");
        canvasObject->AddComponent<Canvas>();
        canvasObject->AddComponent<RectTransform>();
        host = SceneManager::Instance().CreateObject("Menu");
        dialog = host->AddComponent<ModalDialogManager>();
        dialog->parentCanvasName = "UICanvas";
        StepFrames(1); // the start step builds the dialog
    }
    GameObject* Panel() const { return SceneManager::Instance().Find("ModalPanel", true); }
    // Gives null when there is no such object or it carries no Button. The answers test clicks the
    // result unchecked, right after a Show.
    Button* ButtonNamed(const std::string& name) const {
        GameObject* o = SceneManager::Instance().Find(name);
        return o ? o->GetComponent<Button>() : nullptr;
    }

    GameObject* host = nullptr;
    ModalDialogManager* dialog = nullptr;
    // Filled by callbacks that capture the fixture. As a member it stays valid for as long as the
    // dialog may hold such a callback.
    std::vector<std::string> answers;
};

TEST_F(ModalDialogManagerTest, BuildsItsTreeHiddenUnderTheCanvas) {
    GameObject* panel = Panel();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(panel->transform.parent(), &SceneManager::Instance().Find("UICanvas")->transform);
    EXPECT_FALSE(dialog->IsShown());
    for (const char* name : {"DialogWindow", "MessageText", "OKButton", "CancelButton"})
        EXPECT_NE(SceneManager::Instance().Find(name, true), nullptr) << name;
    EXPECT_EQ(dialog->okButton->gameObject().name, "OKButton");
    EXPECT_EQ(dialog->okButton->gameObject().GetComponentInChildren<TextLabel>(true)->text, "OK");
    EXPECT_EQ(dialog->cancelButton->gameObject().GetComponentInChildren<TextLabel>(true)->text, "Cancel");
}

TEST_F(ModalDialogManagerTest, ButtonsSitOnTheWindowsBottomCorners) {
    dialog->Show("Sure?", [](bool) {});
    const auto window =
        SceneManager::Instance().Find("DialogWindow")->GetComponent<RectTransform>()->CanvasRect();
    const auto ok = dialog->okButton->gameObject().GetComponent<RectTransform>()->CanvasRect();
    const auto cancel = dialog->cancelButton->gameObject().GetComponent<RectTransform>()->CanvasRect();
    EXPECT_FLOAT_EQ(window.w, 800);
    EXPECT_FLOAT_EQ(window.h, 500);
    // The canvas y axis points up, so y + 70 lies 70 above the window's bottom edge. Across the
    // 800 wide window OK covers 150 to 350 and Cancel 450 to 650, which leaves a gap of 100
    // between them.
    EXPECT_FLOAT_EQ(ok.x, window.x + 150);
    EXPECT_FLOAT_EQ(ok.y, window.y + 70);
    EXPECT_FLOAT_EQ(cancel.x + cancel.w, window.x + window.w - 150);
    EXPECT_FLOAT_EQ(cancel.y, window.y + 70);
    EXPECT_FLOAT_EQ(ok.w, 200);
    EXPECT_FLOAT_EQ(ok.h, 80);
}

TEST_F(ModalDialogManagerTest, AnOpaqueNeonPanelOnADimmedScreenWithLightText) {
    camera->backgroundColor = {1, 1, 1, 1}; // a bright screen behind the dialog
    // Frames that are open in the middle, so what shows there is the panel's own fill.
    for (const char* frameSprite : {"panel_bg", "button_bg"})
        WriteAsset(
            std::string("sprites/") + frameSprite + ".svg",
            R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="48" viewBox="0 0 64 48">)"
            R"(<rect x="0.5" y="0.5" width="63" height="47" fill="none" stroke="#ff2bd6" stroke-width="0.5"/></svg>)");
    dialog->Show("Sure?", [](bool) {});
    const std::vector<uint32_t> frame = DrawFrame();
    const ScreenRect window =
        SceneManager::Instance().Find("DialogWindow")->GetComponent<RectTransform>()->ScreenRectangle();
    // Inside the window, beside the message: the panel's own dark fill, nothing of the screen behind.
    const uint32_t inside =
        At(frame, static_cast<int>(window.x + window.w * 0.05f), static_cast<int>(window.y + window.h / 2));
    EXPECT_LT(std::max({Red(inside), Green(inside), Blue(inside)}), 40) << std::hex << inside;
    // Around it the screen is dimmed well down.
    const uint32_t around =
        At(frame, static_cast<int>(window.x / 2), static_cast<int>(window.y + window.h / 2));
    // The white background has channels of 255 and must come out between 21 and 79, so the layer
    // has to take away roughly 70 to 90 percent of the light.
    EXPECT_LT(std::max({Red(around), Green(around), Blue(around)}), 80) << std::hex << around;
    EXPECT_GT(std::min({Red(around), Green(around), Blue(around)}), 20) << "dimmed, not blacked out";
    // Light text on it, and the game's neon buttons.
    const Color text = dialog->messageText->faceColor;
    // The weakest channel is tested, so a strong but saturated colour such as pure pink would
    // fail; the text has to be near white.
    EXPECT_GT(std::min({text.r, text.g, text.b}), 0.8f);
    for (Button* button : {dialog->okButton.get(), dialog->cancelButton.get()}) {
        EXPECT_EQ(button->gameObject().GetComponent<UIImage>()->sprite, "button_bg");
        const Color label = button->gameObject().GetComponentInChildren<TextLabel>(true)->faceColor;
        EXPECT_GT(std::min({label.r, label.g, label.b}), 0.8f);
    }
}

TEST_F(ModalDialogManagerTest, AnswersReachTheCallbackOnceAfterThePanelHides) {
    struct Case {
        const char* button;
        bool expected;
    };
    // Both cases use the same dialog, so the second one also shows that it can be opened again
    // after an answer.
    for (const Case& c : {Case{"OKButton", true}, Case{"CancelButton", false}}) {
        // A list instead of a single flag, so that a callback run twice for one click is noticed.
        std::vector<bool> received;
        bool hiddenWhenCalled = false;
        dialog->Show("Delete everything?", [&](bool ok) {
            received.push_back(ok);
            // Read inside the callback, since after the click the panel is hidden whichever came
            // first. A callback may therefore open the dialog again without having it closed
            // behind it.
            hiddenWhenCalled = !Panel()->activeSelf();
        });
        EXPECT_TRUE(dialog->IsShown());
        EXPECT_EQ(dialog->messageText->text, "Delete everything?");
        ButtonNamed(c.button)->Click();
        ASSERT_EQ(received.size(), 1u) << c.button;
        EXPECT_EQ(received[0], c.expected) << c.button;
        EXPECT_TRUE(hiddenWhenCalled) << c.button;
        EXPECT_FALSE(dialog->IsShown()) << c.button;
    }
}

TEST_F(ModalDialogManagerTest, ASecondShowReplacesMessageAndCallback) {
    dialog->Show("first", [this](bool) { answers.push_back("first"); });
    // The first question is still open here. Its callback is dropped without an answer, so one
    // click on OK leaves exactly one entry.
    dialog->Show("second", [this](bool ok) { answers.push_back(ok ? "second ok" : "second cancel"); });
    EXPECT_EQ(dialog->messageText->text, "second");
    dialog->okButton->Click();
    EXPECT_EQ(answers, (std::vector<std::string>{"second ok"}));
}

TEST_F(ModalDialogManagerTest, AMissingCanvasIsReportedAtBuildAndOnEveryShow) {
    LogCapture log;
    auto* orphan = SceneManager::Instance().CreateObject("Orphan")->AddComponent<ModalDialogManager>();
    orphan->parentCanvasName = "NoSuchCanvas";
    StepFrames(1);
    bool called = false;
    orphan->Show("anything", [&called](bool) { called = true; });
    orphan->Show("again", [&called](bool) { called = true; });
    // Three equal errors: one from the build during the stepped frame and one from each of the two
    // Show calls.
    const std::vector<std::string> expected(3, "Canvas is not assigned in ModalDialog, please assign");
    EXPECT_EQ(log.Errors(), expected);
    EXPECT_FALSE(called);
    EXPECT_FALSE(orphan->IsShown());
    EXPECT_FALSE(orphan->modalPanel);
}

TEST_F(ModalDialogManagerTest, MessageFontShrinksToSixteenAndGrowsUpToFifty) {
    dialog->Show("Reset?", [](bool) {});
    const float shortSize = dialog->messageText->fontSize;
    // A short message grows past the default size, up to 50 at most.
    EXPECT_GT(shortSize, ModalDialogManager::MESSAGE_FONT_SIZE);
    EXPECT_LE(shortSize, 50);

    std::string sentence =
        "Do you really want to permanently delete all configs, your coins, bonuses, progress? ";
    std::string longMessage;
    for (int i = 0; i < 4; ++i)
        longMessage += sentence;
    dialog->Show(longMessage, [](bool) {});
    const float mid = dialog->messageText->fontSize;
    EXPECT_LT(mid, shortSize);
    EXPECT_GE(mid, 16);

    // Adds 20 sentences to the 4 already there. At 24 the text would need less than the minimum,
    // so the size stops at 16 and shrinks no further.
    for (int i = 0; i < 20; ++i)
        longMessage += sentence;
    dialog->Show(longMessage, [](bool) {});
    EXPECT_FLOAT_EQ(dialog->messageText->fontSize, 16);
}

TEST_F(ModalDialogManagerTest, AnchorPresetsSetAnchorsAndPivot) {
    struct Case {
        Preset preset;
        Vec2 min, max, pivot;
    };
    // Anchors and pivot are fractions of a box, x from left to right and y from bottom to top, so
    // TopLeft is {0, 1}. The nine point presets use one value for all three; StretchStretch spans
    // the parent from {0, 0} to {1, 1} and keeps its pivot in the middle.
    const Case cases[] = {
        {Preset::TopLeft, {0, 1}, {0, 1}, {0, 1}},
        {Preset::TopCenter, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}},
        {Preset::TopRight, {1, 1}, {1, 1}, {1, 1}},
        {Preset::MiddleLeft, {0, 0.5f}, {0, 0.5f}, {0, 0.5f}},
        {Preset::MiddleCenter, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}},
        {Preset::MiddleRight, {1, 0.5f}, {1, 0.5f}, {1, 0.5f}},
        {Preset::BottomLeft, {0, 0}, {0, 0}, {0, 0}},
        {Preset::BottomCenter, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}},
        {Preset::BottomRight, {1, 0}, {1, 0}, {1, 0}},
        {Preset::StretchStretch, {0, 0}, {1, 1}, {0.5f, 0.5f}},
        {static_cast<Preset>(42), {0.2f, 0.3f}, {0.4f, 0.6f}, {0.7f, 0.8f}}, // unknown: left alone
    };
    for (const Case& c : cases) {
        auto& layout = *SceneManager::Instance().CreateObject("Box")->AddComponent<RectTransform>();
        // None of these values occurs in a real preset, so a field that SetAnchorPreset failed to
        // write would show up. For the unknown preset 42 they are the expected result.
        layout.anchorMin = {0.2f, 0.3f};
        layout.anchorMax = {0.4f, 0.6f};
        layout.pivot = {0.7f, 0.8f};
        ModalDialogManager::SetAnchorPreset(layout, c.preset);
        const int n = static_cast<int>(c.preset);
        EXPECT_EQ(layout.anchorMin, c.min) << n;
        EXPECT_EQ(layout.anchorMax, c.max) << n;
        EXPECT_EQ(layout.pivot, c.pivot) << n;
    }
}

TEST_F(ModalDialogManagerTest, DestroyingTheDialogDetachesItsButtons) {
    // Taken before the dialog is destroyed, as its members must not be read afterwards. Only the
    // component is destroyed, not its host object.
    Button* ok = dialog->okButton.get();
    bool called = false;
    dialog->Show("Sure?", [&called](bool) { called = true; });
    SceneManager::Instance().Destroy(*dialog);
    // Lets the destruction take effect before the click.
    StepFrames(1);
    // The button outlives the dialog. A handler left on it would run on a destroyed component, so
    // the list must be empty and the pending question stays unanswered.
    ok->Click();
    EXPECT_TRUE(ok->onClick.empty());
    EXPECT_FALSE(called);
}

} // namespace
