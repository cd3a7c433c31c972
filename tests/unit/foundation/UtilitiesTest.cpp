/*
 * Covers small helpers that need little or no scene: the event bus, random strings, text
 * validation, text set by object name, and the lookup tables. Most are plain tests; only the label
 * test needs the engine fixture, because it creates objects and finds them by name. Failures are
 * checked through what a caller sees, which is an exception for validation, a placeholder and a
 * log line for labels, and an empty optional for tables.
 */
#include "foundation/BalanceSystem.h"
#include "foundation/DebugSystem.h"
#include "foundation/EventsSystem.h"
#include "foundation/ProgressCurrenciesEnum.h"
#include "foundation/RandomGeneratorSystem.h"
#include "foundation/SceneObjectTextManager.h"
#include "foundation/ScenesEnum.h"
#include "foundation/ValidationTextSystem.h"
#include "platform/InputField.h"
#include "platform/TextLabel.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

namespace {

TEST(EventsSystem, ListenersRunInOrderAndUnsubscribeRemovesTheLastCopy) {
    // The bus is shared by the whole process, so the test unsubscribes everything it added before
    // it ends.
    auto& bus = EventsSystem::Instance();
    std::vector<int> calls;
    auto a = MakeListener([&] { calls.push_back(1); });
    auto b = MakeListener([&] { calls.push_back(2); });
    bus.Subscribe("Test", a);
    bus.Subscribe("Test", b);
    bus.Subscribe("Test", a);
    bus.TriggerEvent("Test");
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 1}));
    // The listener a sits first and third. Removing the last copy leaves 1, 2; removing the first
    // would give 2, 1, which the next check would catch.
    bus.Unsubscribe("Test", a);
    calls.clear();
    bus.TriggerEvent("Test");
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));
    bus.Unsubscribe("Test", MakeListener([] {})); // not subscribed: nothing changes
    bus.Unsubscribe("Test", a);
    bus.Unsubscribe("Test", b);
    // When its last listener leaves, the event name itself goes from the dictionary, so unused
    // names do not pile up.
    EXPECT_FALSE(bus.eventDictionary.contains("Test"));
    calls.clear();
    bus.TriggerEvent("Test");
    bus.TriggerEvent("NeverSubscribed");
    EXPECT_TRUE(calls.empty());
}

TEST(RandomGeneratorSystem, UsesOnlyTheAllowedCharacters) {
    EXPECT_EQ(RandomGeneratorSystem::RandomString(0, "abc"), "");
    // A negative length is treated like zero and gives an empty string instead of an error.
    EXPECT_EQ(RandomGeneratorSystem::RandomString(-3, "abc"), "");
    const std::string s = RandomGeneratorSystem::RandomString(200, "xyz");
    EXPECT_EQ(s.size(), 200u);
    EXPECT_EQ(s.find_first_not_of("xyz"), std::string::npos);
    // The first and the last allowed character must both turn up, which catches an index range
    // that is one short. With even draws, one of three characters missing from 200 has a chance of
    // about (2/3)^200, so a chance failure is not a concern.
    EXPECT_NE(s.find('x'), std::string::npos);
    EXPECT_NE(s.find('z'), std::string::npos);
}

// One row of the validation table. The check text picks the method in the loop below and must
// match one of the four names there, since another name would run no validation at all.
struct ValidationCase {
    std::string value;
    std::string check;
    std::string error; // empty: passes
};

TEST(ValidationTextSystem, ChecksPassOrFailWithTheFieldsMessage) {
    // The rows sit on the edges of each rule: 40 symbols pass and 41 fail, and an e-mail needs a
    // dot after its single @ and no space. The Latin check also lets digits and the signs _ . - @
    // through, but refuses a space and an empty text.
    const std::vector<ValidationCase> cases = {
        {"", "NotEmpty", "Name must be filled"},
        {"a", "NotEmpty", ""},
        {std::string(40, 'a'), "MaxLength40", ""},
        {std::string(41, 'a'), "MaxLength40", "Name must less that 40 symbols"},
        {"", "MaxLength40", ""},
        {"a@b.c", "Email", ""},
        {"first.last@mail.example.org", "Email", ""},
        {"a@bc", "Email", "Name is incorrect"},
        {"a b@c.d", "Email", "Name is incorrect"},
        {"a@@b.c", "Email", "Name is incorrect"},
        {"Player_1.x-y@z", "Latin", ""},
        {"", "Latin", "Name only in Latin"},
        {"with space", "Latin", "Name only in Latin"},
        {"Игрок", "Latin", "Name only in Latin"},
    };
    for (const auto& c : cases) {
        ValidationTextSystem v(std::optional<std::string>(c.value), "Name");
        try {
            if (c.check == "NotEmpty") v.ValidateNotEmpty();
            if (c.check == "MaxLength40") v.ValidateMaxLength(40);
            if (c.check == "Email") v.ValidateEmail();
            if (c.check == "Latin") v.ValidateOnlyLatin();
            // Reached only when nothing was thrown, so a row that should have failed is reported
            // here with its value.
            EXPECT_EQ(c.error, "") << c.check << " passed '" << c.value << "'";
        } catch (const ValidationException& e) {
            // One side is a std::string, so the texts are compared by content and not by pointer.
            EXPECT_EQ(e.what(), c.error) << c.check << " on '" << c.value << "'";
            EXPECT_EQ(e.Type, "Name");
        }
    }
    EXPECT_THROW(ValidationTextSystem(false, "I agree").ValidateChecked(), ValidationException);
    EXPECT_NO_THROW(ValidationTextSystem(true, "I agree").ValidateChecked());
    // A chain stops at the first failure.
    try {
        ValidationTextSystem(std::optional<std::string>(""), "Email").ValidateNotEmpty().ValidateEmail();
        FAIL();
    } catch (const ValidationException& e) {
        // The message tells which check threw: "must be filled" comes from the empty check, while
        // the e-mail check says "is incorrect".
        EXPECT_STREQ(e.what(), "Email must be filled");
    }
}

// Collects each logged line whatever its level, so a test can read the newest one from the back of
// the list.
class NamedLabels : public EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        listener = DebugSystem::Instance().AddLineListener(
            [this](int32_t, const std::string& message, const std::string&) { logged.push_back(message); });
    }
    void TearDown() override {
        // The listener captures this fixture and must be gone before the fixture is destroyed.
        DebugSystem::Instance().RemoveLineListener(listener);
        EngineFixture::TearDown();
    }
    int listener = 0;
    std::vector<std::string> logged;
};

TEST_F(NamedLabels, ReadWriteAndColouredMessages) {
    auto& sm = SceneManager::Instance();
    auto* field = sm.CreateObject("NameInput")->AddComponent<InputField>();
    auto* label = sm.CreateObject("Message")->AddComponent<TextLabel>();
    // This object has neither an input field nor a label, so it exercises the case where the name
    // is found but there is no text to read or write.
    sm.CreateObject("Bare");

    SceneObjectTextManager::SetTextForSceneObjectName("NameInput", "Ada");
    EXPECT_EQ(field->text, "Ada");
    EXPECT_EQ(SceneObjectTextManager::GetTextFromSceneObjectName("NameInput"), "Ada");
    EXPECT_EQ(SceneObjectTextManager::GetTextFromSceneObjectName("Missing"), "??");
    EXPECT_EQ(logged.back(), "GetTextFromSceneObjectName: No scene object found with the name Missing");
    EXPECT_EQ(SceneObjectTextManager::GetTextFromSceneObjectName("Bare"), "?");
    EXPECT_EQ(logged.back(), "GetTextFromSceneObjectName: No Text component found on the object named Bare");

    SceneObjectTextManager::ShowError("Message", "Wrong");
    EXPECT_EQ(label->text, "Wrong");
    EXPECT_EQ(label->faceColor, (Color{1, 0, 0, 1}));
    // A colour of all zeros counts as not given, so the default green with 145 of 255 is used. The
    // blue passed further down is kept as it is.
    SceneObjectTextManager::ShowSuccess("Message", "Done", Color{0, 0, 0, 0});
    EXPECT_EQ(label->faceColor, (Color{0, 145.0f / 255.0f, 0, 1}));
    EXPECT_EQ(label->color, label->faceColor);
    SceneObjectTextManager::ShowSuccess("Message", "Blue", Color{0, 0, 1, 1});
    EXPECT_EQ(label->faceColor, (Color{0, 0, 1, 1}));
    // ShowError logs under the name of the general message function, so that is the name to look
    // for in the log.
    SceneObjectTextManager::ShowError("Bare", "x");
    EXPECT_EQ(logged.back(),
              "ShowMessageForSceneObjectName: No Text component found on the object named Bare");
}

TEST(Tables, LookupsCoverWhatTheyNameAndNothingMore) {
    EXPECT_EQ(ProgressCurrenciesEnum::NAMES.size(), 12u);
    // Indexes 0 to 11 are found. 12 and -1, one step outside each end, give an empty optional and
    // not a neighbouring entry.
    EXPECT_EQ(ProgressCurrenciesEnum::NameOf(0), std::optional<std::string_view>(""));
    EXPECT_EQ(ProgressCurrenciesEnum::NameOf(11), std::optional<std::string_view>("Boss Level"));
    EXPECT_EQ(ProgressCurrenciesEnum::NameOf(12), std::nullopt);
    EXPECT_EQ(ProgressCurrenciesEnum::NameOf(-1), std::nullopt);
    // The highest level number has no target, while level 13 still has one, so callers must test
    // the optional before using it.
    EXPECT_FALSE(BalanceSystem::TargetOfLevel(BalanceSystem::MAX_LEVEL).has_value());
    EXPECT_EQ(BalanceSystem::TargetOfLevel(13)->symbol, "all-symbols_12");
    EXPECT_EQ(BalanceSystem::LEVELS_COMPONENTS().size(), 13u);
    EXPECT_EQ(BalanceSystem::LEVELS_COMPONENTS().at(9), "vacuum tubes");
    EXPECT_EQ(ScenesEnum::availableScenes.size(), 24u);
    // This pins the position and not just the presence of the name: inserting a scene before it or
    // reordering the list fails here.
    EXPECT_EQ(ScenesEnum::availableScenes[21], "GameplaySuperBoss");
    EXPECT_EQ(ScenesEnum::gameplayScenes.size(), 13u);
}

} // namespace
