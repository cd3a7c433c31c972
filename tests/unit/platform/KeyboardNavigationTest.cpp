/*
 * Drives a three-button menu with made-up key, touch and mouse input, and checks which button has
 * the focus, what was clicked and which presses are left for game code. Keys plays one frame:
 * input first, then UIEventSystem::Process, then a read in the game's place, then a scene step.
 * The read has to follow Process, since a press the menu used must be gone by then. Clicks and
 * leftover keys pile up in the fixture until a test clears them.
 */
#include "platform/KeyboardNavigation.h"

#include "platform/Button.h"
#include "platform/FocusFrame.h"
#include "unit/platform/UITestSupport.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// A menu of three buttons in a column on a canvas that lets the keyboard drive it.
class KeyboardNavigationTest : public UIFixture {
  protected:
    void SetUp() override {
        UIFixture::SetUp();
        group = canvas->AddComponent<KeyboardNavigation>();
        // The centres are at y 200, 350 and 500, and each button is 300 by 80, so they do not
        // overlap.
        for (int i = 0; i < 3; ++i)
            buttons.push_back(MakeButton("Item" + std::to_string(i), {640, 200.0f + 150 * i}));
    }
    Button* MakeButton(const std::string& name, Vec2 at, GameObject* parent = nullptr) {
        auto* b = Element(name, at, {300, 80}, parent)->AddComponent<Button>();
        b->AddListener([this, name] { clicked.push_back(name); });
        return b;
    }
    // One frame in which `keys` went down and up, as the game loop runs it.
    void Keys(const std::vector<KeyCode>& keys, const std::vector<KeyCode>& held = {}) {
        Input::BeginFrame();
        // Held keys go down before the others, so Shift already counts when Tab is handled.
        for (KeyCode k : held)
            Input::SetKey(k, true);
        // Down and up within one frame must still read as a press, since a quick tap can fall
        // between two frames.
        for (KeyCode k : keys) {
            Input::SetKey(k, true);
            Input::SetKey(k, false);
        }
        UIEventSystem::Process();
        // What the game's own code would read after the UI this frame.
        for (KeyCode k : keys)
            if (Input::GetKeyDown(k)) leftForTheGame.push_back(k);
        StepFrames(1);
        // Let go at the end so that a modifier does not leak into the next call.
        for (KeyCode k : held)
            Input::SetKey(k, false);
    }
    // An empty name stands for no focus, which lets tests compare strings without a null check.
    std::string Focused() const {
        GameObject* f = UIEventSystem::focused();
        return f ? f->name : "";
    }

    KeyboardNavigation* group = nullptr;
    std::vector<Button*> buttons;
    std::vector<std::string> clicked;
    std::vector<KeyCode> leftForTheGame;
};

TEST_F(KeyboardNavigationTest, ArrowsAndTabMoveTheFocusRoundAndEnterOrSpaceClick) {
    // A frame without keys is enough for the menu to pick its initial focus.
    Keys({});
    EXPECT_EQ(Focused(), "Item0"); // the first button is ready for Enter
    EXPECT_TRUE(buttons[0]->IsFocused());
    struct Step {
        KeyCode key;
        bool shift;
        const char* focus;
    } steps[] = {{KeyCode::DownArrow, false, "Item1"},  {KeyCode::Tab, false, "Item2"},
                 {KeyCode::RightArrow, false, "Item0"}, // wraps round
                 {KeyCode::UpArrow, false, "Item2"},    {KeyCode::Tab, true, "Item1"},
                 {KeyCode::LeftArrow, false, "Item0"}};
    for (const Step& s : steps) {
        Keys({s.key}, s.shift ? std::vector<KeyCode>{KeyCode::LeftShift} : std::vector<KeyCode>{});
        EXPECT_EQ(Focused(), s.focus);
    }
    EXPECT_FALSE(buttons[1]->IsFocused());
    // The steps above end on Item0, so all three clicks must land there.
    for (KeyCode press : {KeyCode::Return, KeyCode::KeypadEnter, KeyCode::Space})
        Keys({press});
    EXPECT_EQ(clicked, (std::vector<std::string>{"Item0", "Item0", "Item0"}));
    EXPECT_TRUE(leftForTheGame.empty()) << "the keys the menu used are not the game's too";
}

TEST_F(KeyboardNavigationTest, OnlyButtonsAPointerCouldReachAreVisited) {
    buttons[1]->interactable = false;
    Keys({KeyCode::DownArrow});
    EXPECT_EQ(Focused(), "Item2") << "a disabled button is skipped";
    buttons[1]->interactable = true;

    // A dialog: a backdrop over the whole screen with its own two buttons.
    GameObject* backdrop = Element("Backdrop", {640, 360}, {1280, 720});
    MakeButton("Ok", {500, 400}, backdrop);
    MakeButton("Cancel", {780, 400}, backdrop);
    UIEventSystem::SetFocused(SceneManager::Instance().Find("Cancel"));
    Keys({KeyCode::Return});
    EXPECT_EQ(clicked, (std::vector<std::string>{"Cancel"}));
    // With only two buttons in reach, one Tab wraps from Cancel to Ok and the next goes back.
    Keys({KeyCode::Tab});
    EXPECT_EQ(Focused(), "Ok");
    Keys({KeyCode::Tab});
    EXPECT_EQ(Focused(), "Cancel") << "the menu under the backdrop is out of reach";
    backdrop->SetActive(false);
    // The empty frame gives the navigation a chance to notice that the backdrop is gone. Item2 had
    // the focus before the dialog opened.
    Keys({});
    EXPECT_EQ(Focused(), "Item2") << "the focus the dialog covered comes back";
}

TEST_F(KeyboardNavigationTest, WithoutAnActiveGroupOrWhileTypingTheKeysStayTheGames) {
    // The typing case leaves the group on, so only the text input flag can explain why the keys
    // pass through.
    struct Case {
        const char* name;
        bool groupOn;
        bool typing;
    } cases[] = {{"group switched off", false, false}, {"typing into a field", true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        group->SetEnabled(c.groupOn);
        Input::SetTextInputActive(c.typing);
        leftForTheGame.clear();
        clicked.clear();
        Keys({KeyCode::Space, KeyCode::Return, KeyCode::DownArrow});
        EXPECT_TRUE(clicked.empty());
        EXPECT_EQ(leftForTheGame.size(), 3u);
        // Reset here so that the next case, and later tests, do not start in typing mode.
        Input::SetTextInputActive(false);
    }
    group->SetEnabled(false);
    Keys({});
    EXPECT_EQ(Focused(), "");
    EXPECT_FALSE(UIEventSystem::focusVisible());
}

TEST_F(KeyboardNavigationTest, TheFrameShowsTheFocusUntilAFingerTouches) {
    Keys({});
    ASSERT_NE(FocusFrame::Instance(), nullptr);
    EXPECT_TRUE(UIEventSystem::focusVisible());
    // Far from the menu, whose buttons span x from 490 to 790, so the tap presses nothing and only
    // hides the frame.
    Tap({100, 700});
    EXPECT_FALSE(UIEventSystem::focusVisible());
    Keys({KeyCode::DownArrow});
    EXPECT_TRUE(UIEventSystem::focusVisible());
    // Checked after hiding and showing the frame again: a frame built anew each time would raise
    // the count.
    EXPECT_EQ(SceneManager::Instance().persistent().objects().size(), 2u) << "one frame canvas, kept";
}

TEST_F(KeyboardNavigationTest, AMousePressOnTheUIIsUsedUpAndOneBesideItIsNot) {
    // The first point is the centre of Item0, the second lies outside every button.
    struct Case {
        Vec2 at;
        bool reachesTheGame;
    } cases[] = {{{640, 200}, false}, {{100, 100}, true}};
    for (const Case& c : cases) {
        Input::BeginFrame();
        Input::HandleEvent(MouseDown(c.at).data());
        Input::HandleEvent(MouseUp(c.at).data()); // pressed and let go within one frame
        UIEventSystem::Process();
        EXPECT_EQ(Input::GetMouseButtonDown(0), c.reachesTheGame);
        StepFrames(1);
    }
    EXPECT_EQ(clicked, (std::vector<std::string>{"Item0"}));
}

} // namespace
