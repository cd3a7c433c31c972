// The player's bindings: the defaults are the game's historic keys, a rebinding that takes another
// action's key swaps the replaced one onto it, and the stored text survives and resists damage.
#include "foundation/KeyboardConfigSystem.h"
#include "support/FreshSaveStore.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

// Bindings and input are static, so both are reset before and after each test, and a fresh save
// store keeps stored bindings from passing between tests.
class KeyBindingsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        save = std::make_unique<FreshSaveStore>();
        Input::Reset();
        KeyboardConfigSystem::ResetForTests();
    }
    void TearDown() override {
        Input::Reset();
        KeyboardConfigSystem::ResetForTests();
        // Released last, so the store is still there while the static state is being reset.
        save.reset();
    }
    // The order of the list matters: the first key is the one that a rebinding of the action gives
    // away.
    static const std::vector<KeyCode>& KeysOf(GameAction a) {
        return KeyboardConfigSystem::Bindings().Of(a).Keys;
    }
    static PadButton PadOf(GameAction a) { return KeyboardConfigSystem::Bindings().Of(a).Button; }
    std::unique_ptr<FreshSaveStore> save;
};

TEST_F(KeyBindingsTest, TheDefaultsAnswerEveryKeyTheGameAlwaysHad) {
    struct Case {
        KeyCode key;
        GameAction action;
    } cases[] = {
        {KeyCode::LeftArrow, GameAction::Left},    {KeyCode::A, GameAction::Left},
        {KeyCode::RightArrow, GameAction::Right},  {KeyCode::D, GameAction::Right},
        {KeyCode::UpArrow, GameAction::Jump},      {KeyCode::W, GameAction::Jump},
        {KeyCode::Space, GameAction::Jump},        {KeyCode::Return, GameAction::Shoot},
        {KeyCode::KeypadEnter, GameAction::Shoot}, {KeyCode::Alpha1, GameAction::Weapon1},
        {KeyCode::Alpha2, GameAction::Weapon2},    {KeyCode::P, GameAction::Pause},
        {KeyCode::Escape, GameAction::Pause},
    };
    for (const Case& c : cases) {
        // Starts a new input frame, so the press of the previous case is no longer seen as a key
        // going down.
        Input::BeginFrame();
        Input::SetKey(c.key, true);
        EXPECT_TRUE(KeyboardConfigSystem::ActionDown(c.action)) << Input::KeyName(c.key);
        // Goes through the other actions too, so a key that answers to two of them fails here.
        for (int other = 0; other < static_cast<int>(GameAction::Count); ++other) {
            const auto a = static_cast<GameAction>(other);
            if (a == c.action) continue;
            EXPECT_FALSE(KeyboardConfigSystem::ActionDown(a))
                << Input::KeyName(c.key) << " also does " << SerializableBindings::ActionName(a);
        }
        // Released so that the next case has only its own key down.
        Input::SetKey(c.key, false);
    }
}

TEST_F(KeyBindingsTest, TakingAnotherActionsKeyOrButtonSwapsTheReplacedOneOntoIt) {
    // Jump starts with Up, W and Space, and the rebinding leaves it P alone. Pause held P and gets
    // Up, the first of jump's keys, in exchange. The message must name both the action that lost
    // its key and the key it got.
    std::string message = KeyboardConfigSystem::RebindKey(GameAction::Jump, KeyCode::P);
    EXPECT_EQ(KeysOf(GameAction::Jump), std::vector<KeyCode>{KeyCode::P});
    EXPECT_EQ(KeysOf(GameAction::Pause), std::vector<KeyCode>{KeyCode::UpArrow}) << "jump's key is not lost";
    EXPECT_NE(message.find("Pause"), std::string::npos) << message;
    EXPECT_NE(message.find("Up"), std::string::npos) << message;

    // An alternate key of a two-key action: the replaced key takes its place, the other stays.
    message = KeyboardConfigSystem::RebindKey(GameAction::Shoot, KeyCode::D);
    EXPECT_EQ(KeysOf(GameAction::Right), (std::vector<KeyCode>{KeyCode::RightArrow, KeyCode::Return}));
    EXPECT_FALSE(message.empty());

    // X belonged to Shoot and A to Jump, so the two buttons change places.
    message = KeyboardConfigSystem::RebindButton(GameAction::Jump, PadButton::X);
    EXPECT_EQ(PadOf(GameAction::Jump), PadButton::X);
    EXPECT_EQ(PadOf(GameAction::Shoot), PadButton::A);
    EXPECT_NE(message.find("Shoot"), std::string::npos) << message;

    EXPECT_EQ(KeyboardConfigSystem::RebindKey(GameAction::Weapon1, KeyCode::Z), "")
        << "a free key needs no word";
    // The refusal returns the same empty text as a rebinding without a clash, so only the key list
    // below shows that Z was kept.
    EXPECT_EQ(KeyboardConfigSystem::RebindKey(GameAction::Weapon1, KeyCode::Escape), "");
    EXPECT_EQ(KeysOf(GameAction::Weapon1), std::vector<KeyCode>{KeyCode::Z}) << "Escape is never bound";
}

TEST_F(KeyBindingsTest, TheBindingsSurviveARestartAndResetBringsTheDefaultsBack) {
    KeyboardConfigSystem::RebindKey(GameAction::Jump, KeyCode::J);
    KeyboardConfigSystem::RebindButton(GameAction::Pause, PadButton::Back);
    KeyboardConfigSystem::SetRumble(false);
    KeyboardConfigSystem::ResetForTests(); // what a new start holds before it reads the store
    // Memory holds the defaults again at this point, so the changed values checked below can come
    // only from the store.
    KeyboardConfigSystem::Load();
    EXPECT_EQ(KeysOf(GameAction::Jump), std::vector<KeyCode>{KeyCode::J});
    EXPECT_EQ(PadOf(GameAction::Pause), PadButton::Back);
    EXPECT_FALSE(KeyboardConfigSystem::Rumble());

    KeyboardConfigSystem::ResetToDefaults();
    // Loading again proves that the reset was written to the store too; otherwise J would come
    // back for jump here.
    KeyboardConfigSystem::Load();
    const SerializableBindings defaults = SerializableBindings::Defaults();
    for (int i = 0; i < static_cast<int>(GameAction::Count); ++i) {
        const auto a = static_cast<GameAction>(i);
        EXPECT_EQ(KeysOf(a), defaults.Of(a).Keys) << SerializableBindings::ActionName(a);
        EXPECT_EQ(PadOf(a), defaults.Of(a).Button) << SerializableBindings::ActionName(a);
    }
}

// Damage costs only the part that cannot be read. An unknown key name is reported but the K after
// it is still taken; an unknown action or pad button is reported and jump keeps its default keys.
TEST_F(KeyBindingsTest, ADamagedStoredTextKeepsTheDefaultsWhereItCannotBeRead) {
    struct Case {
        const char* text;
        bool error;
        KeyCode jumpFirst;
    } cases[] = {
        {"not json", true, KeyCode::UpArrow},
        {R"({"Jump": {"keys": ["J"], "pad": "B"}})", false, KeyCode::J},
        {R"({"Jump": {"keys": ["NoSuchKey", "K"]}})", true, KeyCode::K},
        {R"({"Fly": {"keys": ["J"]}})", true, KeyCode::UpArrow},
        {R"({"Jump": {"pad": "Turbo"}})", true, KeyCode::UpArrow},
    };
    for (const Case& c : cases) {
        std::string error;
        const SerializableBindings b = SerializableBindings::FromJson(c.text, error);
        EXPECT_EQ(!error.empty(), c.error) << c.text << ": " << error;
        // Fatal, because front() on an empty list is undefined.
        ASSERT_FALSE(b.Of(GameAction::Jump).Keys.empty()) << c.text;
        EXPECT_EQ(b.Of(GameAction::Jump).Keys.front(), c.jumpFirst) << c.text;
        // None of the texts mentions Left, so it must keep its defaults whatever happened to jump.
        EXPECT_EQ(b.Of(GameAction::Left).Keys, SerializableBindings::Defaults().Of(GameAction::Left).Keys)
            << c.text;
    }
    std::string error;
    // Writing the defaults, reading them and writing them again must give the same text, with no
    // error on the way.
    const SerializableBindings round =
        SerializableBindings::FromJson(SerializableBindings::Defaults().ToJson(), error);
    EXPECT_EQ(error, "");
    EXPECT_EQ(round.ToJson(), SerializableBindings::Defaults().ToJson());
}

} // namespace
