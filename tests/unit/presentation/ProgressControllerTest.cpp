// The results screens' numbers and share form: counting from the value last shown to the current
// one with the pulsing font, live updates, hidden rows, the form's checks and the page it opens.
#include "presentation/ProgressController.h"

#include "account/ShareSystem.h"
#include "foundation/ApiEndPoints.h"
#include "persistence/ProgressSystem.h"
#include "persistence/SaveSystem.h"
#include "platform/GameObject.h"
#include "platform/InputField.h"
#include "platform/TextLabel.h"
#include "platform/Toast.h"
#include "platform/Toggle.h"
#include "platform/UrlOpener.h"
#include "support/EngineFixture.h"
#include "support/FreshSaveStore.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

// The size every row label starts with, and the one it must return to after pulsing.
constexpr float FONT = 40;
constexpr double FRAME = 1.0 / 60.0;

// Gives each test a fresh save store and a captured log, and replaces the URL opener with one that
// records the link instead of opening it.
class ProgressControllerTest : public EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        save = std::make_unique<FreshSaveStore>();
        log = std::make_unique<LogCapture>();
        SceneManager::Instance().CreateObject("Toast")->AddComponent<Toast>();
        UrlOpener::Set([this](const std::string& url) {
            opened.push_back(url);
            // Reading the store inside the opener captures what was saved at that very moment,
            // which lets a test prove that saving comes before opening.
            savedWhenOpened = {Saved(SaveSystem::PLAYER_NAME_KEY), Saved(SaveSystem::PLAYER_EMAIL_KEY)};
            return true;
        });
    }
    void TearDown() override {
        // The opener holds a pointer to this fixture, so it is taken out before the members it
        // writes to are gone. The save store is dropped after the scene, so objects being
        // destroyed still have it.
        UrlOpener::Set(nullptr);
        log.reset();
        SceneManager::Instance().Reset();
        save.reset();
        EngineFixture::TearDown();
    }
    static std::string Saved(std::string_view key) { return SaveSystem::Instance().LoadData(key, ""); }

    // A row object holding the value's label, as the screens lay them out.
    TextLabel* Row(const char* labelName) {
        // The label gets a parent because the controller hides a value by switching off the
        // label's parent, not the label.
        GameObject* row = SceneManager::Instance().CreateObject(std::string(labelName) + "Row");
        GameObject* label = SceneManager::Instance().CreateObject(labelName);
        label->transform.SetParent(&row->transform);
        auto* text = label->AddComponent<TextLabel>();
        text->fontSize = FONT;
        return text;
    }
    // The pointers belong to the scene and are dead after a scene reset. The agree pointer is null
    // when the form is made without its toggle.
    struct Form {
        InputField* name;
        InputField* email;
        TextLabel* nameError;
        TextLabel* emailError;
        Toggle* agree;
    };
    Form MakeForm(bool withToggle = true) {
        auto& scene = SceneManager::Instance();
        Form form{scene.CreateObject("NameField")->AddComponent<InputField>(),
                  scene.CreateObject("EmailField")->AddComponent<InputField>(),
                  scene.CreateObject("NameErrorField")->AddComponent<TextLabel>(),
                  scene.CreateObject("EmailErrorField")->AddComponent<TextLabel>(), nullptr};
        if (withToggle) form.agree = scene.CreateObject("IsAgreeInputField")->AddComponent<Toggle>();
        return form;
    }
    ProgressController* Open() {
        auto* controller =
            SceneManager::Instance().CreateObject("Results")->AddComponent<ProgressController>();
        // The first frame lets the controller start, find its labels and begin counting. Rows and
        // form fields therefore have to be made before Open is called.
        StepFrames(1);
        return controller;
    }
    // Steps until the controller's animations are over (a little more than their 2 seconds).
    static void Finish() { StepFrames(125, FRAME); }

    std::unique_ptr<FreshSaveStore> save;
    std::unique_ptr<LogCapture> log;
    std::vector<std::string> opened;
    std::pair<std::string, std::string> savedWhenOpened;
};

// The value is start + (end - start) * t in float, with t held at 1. Without that limit, 1.7 would
// turn 100 to 250 into 355. Above 2^24 floats are two apart, so 16777217 falls between two of them
// and rounds to the even one.
TEST(ProgressCountTest, CountsInSinglePrecisionWithHalvesToEven) {
    struct Case {
        int32_t start, end;
        float t;
        int32_t shown;
    } const cases[] = {
        {0, 5, 0.5f, 2}, // 2.5 → 2
        {0, 7, 0.5f, 4}, // 3.5 → 4
        {0, 3, 0.5f, 2}, // 1.5 → 2
        {100, 250, 0.0f, 100},
        {100, 250, 0.5f, 175},
        {100, 250, 1.0f, 250},
        {100, 250, 1.7f, 250},         // past the end stays at the end
        {250, 100, 0.5f, 175},         // counting down
        {0, 16777217, 1.0f, 16777216}, // single precision: the odd number above 2^24 is not representable
    };
    for (const Case& c : cases)
        EXPECT_EQ(ProgressController::CountedValue(c.start, c.end, c.t), c.shown)
            << c.start << " → " << c.end << " at " << c.t;
}

TEST_F(ProgressControllerTest, CountsFromTheLastShownValueAndEndsExactlyWithTheFontRestored) {
    BaseProgress& score = ProgressSystem::Instance().Score;
    // Marking 100 as shown before setting 250 gives the count a known start. Without the Shown
    // call it would not begin at 100.
    score.Set(100);
    score.Shown();
    score.Set(250);
    TextLabel* label = Row(ProgressController::SCORE_VALUE_NAME);
    ProgressController* controller = Open();
    EXPECT_EQ(score.GetShownProgress(), 250) << "the value counts as shown once its count starts";
    EXPECT_FLOAT_EQ(controller->startFontSize, FONT) << "the first animated label supplies the base size";

    // Open has already stepped one frame, so these make 60 of the 120 that the animation lasts.
    // The exact middle is 175, and the bounds leave 25 either way.
    StepFrames(59, FRAME); // one second in: halfway
    const int halfway = std::stoi(label->text);
    EXPECT_GT(halfway, 150);
    EXPECT_LT(halfway, 200);
    // Halfway through time is also the middle of the downward half-wave, where the font is
    // furthest from its base, so this does not hit a moment when the size passes through FONT.
    EXPECT_NE(label->fontSize, FONT) << "the font pulses while counting";
    EXPECT_LE(label->fontSize, FONT + 20);
    EXPECT_GE(label->fontSize, FONT - 20);

    Finish();
    EXPECT_EQ(label->text, "250");
    EXPECT_FLOAT_EQ(label->fontSize, FONT);
}

TEST_F(ProgressControllerTest, AtStartUpAnUnchangedValuePulsesWithoutChanging) {
    // Current and shown value are both 4, so there is nothing to count. The start-up animation
    // runs all the same, unlike later updates, which ignore an unchanged value.
    BaseProgress& level = ProgressSystem::Instance().Level;
    level.Set(4);
    level.Shown();
    TextLabel* label = Row(ProgressController::LEVEL_VALUE_NAME);
    Open();
    float largest = 0;
    float smallest = 1000;
    // Two seconds at 60 frames a second cover the whole pulse. The text is checked on each frame
    // because a count that ran off and came back would be missed at the end.
    for (int i = 0; i < 120; ++i) {
        EXPECT_EQ(label->text, "4");
        largest = std::max(largest, label->fontSize);
        smallest = std::min(smallest, label->fontSize);
        StepFrames(1, FRAME);
    }
    // Three half-waves of 20 units: up, down below the base, up again.
    EXPECT_NEAR(largest, FONT + 20, 0.5f);
    EXPECT_NEAR(smallest, FONT - 20, 0.5f);
    Finish();
    EXPECT_FLOAT_EQ(label->fontSize, FONT);
}

TEST_F(ProgressControllerTest, LaterUpdatesShowAStepOfOneAtOnceCountLargerOnesAndIgnoreNoChange) {
    BaseProgress& score = ProgressSystem::Instance().Score;
    score.Set(100);
    TextLabel* label = Row(ProgressController::SCORE_VALUE_NAME);
    ProgressController* controller = Open();
    Finish();
    // Later counts are compared with this number and not with zero, so the test does not depend on
    // whether finished animations are still counted.
    const size_t started = controller->AnimationCount();

    // No frame is stepped before the checks, so the label must be written within Set itself,
    // through the update event.
    score.Set(101);
    EXPECT_EQ(label->text, "101") << "a step of one is shown at once";
    EXPECT_EQ(controller->AnimationCount(), started);

    // The event is raised by hand with the value the label already shows.
    score.OnProgressUpdatedEvent.Invoke(101, score); // an update that changes nothing
    EXPECT_EQ(controller->AnimationCount(), started);
    EXPECT_EQ(label->text, "101");

    score.Set(160);
    EXPECT_EQ(controller->AnimationCount(), started + 1);
    // Thirty frames are a quarter of the two seconds, so a count from 101 to 160 is still on its
    // way.
    StepFrames(30, FRAME);
    EXPECT_NE(label->text, "160") << "a larger change counts";
    Finish();
    EXPECT_EQ(label->text, "160");
}

TEST_F(ProgressControllerTest, RowsOfValuesNotForThePlayerAreHiddenAndTheOthersShown) {
    TextLabel* score = Row(ProgressController::SCORE_VALUE_NAME);
    TextLabel* crystals = Row(ProgressController::CRYSTAL_VALUE_NAME);
    TextLabel* noAds = Row(ProgressController::NO_ADS_VALUE_NAME);
    // The score row starts hidden, so seeing it active afterwards proves that the controller
    // switched it on and did not just leave it alone.
    score->transform().parent()->gameObject().SetActive(false); // a row the screen file left hidden
    ProgressController* controller = Open();
    EXPECT_TRUE(score->gameObject().activeInHierarchy());
    EXPECT_FALSE(crystals->gameObject().transform.parent()->gameObject().activeSelf());
    EXPECT_FALSE(noAds->gameObject().transform.parent()->gameObject().activeSelf());
    // The crystals' count is started even though their row is hidden, so a hidden row does not
    // mean that no animation runs.
    EXPECT_EQ(controller->AnimationCount(), 2u)
        << "score and crystals were animated, no-ads is never counted";
}

TEST_F(ProgressControllerTest, TheScreenLetsGoOfTheValuesWhenItCloses) {
    BaseProgress& score = ProgressSystem::Instance().Score;
    // The values live in ProgressSystem and outlast the screen. A subscription left behind would
    // call into a destroyed controller, so the count must return to exactly this number.
    const size_t before = score.OnProgressUpdatedEvent.SubscriberCount();
    Row(ProgressController::SCORE_VALUE_NAME);
    ProgressController* controller = Open();
    EXPECT_EQ(score.OnProgressUpdatedEvent.SubscriberCount(), before + 1);
    SceneManager::Instance().Destroy(controller->gameObject());
    StepFrames(1);
    EXPECT_EQ(score.OnProgressUpdatedEvent.SubscriberCount(), before);
    score.Set(500); // nothing listens: no crash, no count
}

TEST_F(ProgressControllerTest, AValueWithoutALabelIsAnError) {
    ProgressController* controller = Open();
    // No row was made, so there is no label to find. The check below uses rfind at position 0 as a
    // starts-with test, which leaves the rest of the message open.
    controller->ShowWithAnimationGameResult(0, ProgressSystem::Instance().SuperBossLevel);
    ASSERT_EQ(log->Errors().size(), 1u);
    EXPECT_EQ(log->Errors()[0].rfind(ProgressController::NOT_FOUND_TYPE_MESSAGE, 0), 0u);
}

TEST_F(ProgressControllerTest, EachFormCheckShowsItsMessageAsAnErrorToast) {
    // Each case breaks one field and keeps the others valid, so the message can come from one
    // check alone. The space fails "Rita Volt", the long name has 41 letters, and
    // "rita@examplecom" lacks the dot.
    struct Case {
        const char* name;
        const char* email;
        bool agree;
        const char* message;
    } const cases[] = {
        {"Rita Volt", "rita@example.com", true, "Name only in Latin"},
        {"", "rita@example.com", true, "Name must be filled"},
        {"Abcdefghijabcdefghijabcdefghijabcdefghijk", "rita@example.com", true,
         "Name must less that 40 symbols"},
        {"Rita", "rita@examplecom", true, "Email is incorrect"},
        {"Rita", "", true, "Email must be filled"},
        {"Rita", "rita@example.com", false, "I agree must be checked"},
    };
    Form form = MakeForm();
    ProgressController* controller = Open();
    for (const Case& c : cases) {
        form.name->SetText(c.name);
        form.email->SetText(c.email);
        form.agree->SetIsOn(c.agree);
        // Old text is put in so that the clearing can be seen; fields that were empty from the
        // start would prove nothing.
        form.nameError->text = "old";
        form.emailError->text = "old";
        controller->ShareToSite();
        ASSERT_TRUE(Toast::Instance()->IsShowing()) << c.message;
        EXPECT_EQ(Toast::Instance()->text(), c.message);
        EXPECT_EQ(Toast::Instance()->icon(), "error") << "shown with the error icon";
        // No frame passes between the call and this check, so the full two seconds must be left.
        // From the second case on this also shows that a new toast restarts the time.
        EXPECT_FLOAT_EQ(Toast::Instance()->secondsLeft(), 2);
        EXPECT_EQ(form.nameError->text, "");
        EXPECT_EQ(form.emailError->text, "");
    }
    // Checked after all the cases: a failed form must neither open a link nor leave a name or
    // email in the store.
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(Saved(SaveSystem::PLAYER_NAME_KEY), "");
    EXPECT_EQ(Saved(SaveSystem::PLAYER_EMAIL_KEY), "");
}

TEST_F(ProgressControllerTest, WithoutTheConsentBoxTheConsentCountsAsNotGiven) {
    // The agree pointer is null in this form, so the test must not touch it.
    Form form = MakeForm(false);
    ProgressController* controller = Open();
    form.name->SetText("Rita");
    form.email->SetText("rita@example.com");
    controller->ShareToSite();
    EXPECT_EQ(log->Errors(), std::vector<std::string>{"IsAgreeInputField not found"});
    EXPECT_EQ(Toast::Instance()->text(), "I agree must be checked");
    EXPECT_TRUE(opened.empty());
}

TEST_F(ProgressControllerTest, AValidFormSavesNameAndEmailBeforeTheShareLinkOpensAndPrefillsNextTime) {
    ProgressSystem::Instance().Score.Set(777);
    Form form = MakeForm();
    ProgressController* controller = Open();
    EXPECT_EQ(form.name->text, "");
    // The underscore is accepted where a space is refused.
    form.name->SetText("Rita_Volt");
    form.email->SetText("rita@example.com");
    form.agree->SetIsOn(true);
    controller->ShareToSite();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(savedWhenOpened, (std::pair<std::string, std::string>{"Rita_Volt", "rita@example.com"}));
    const std::string prefix = std::string(ApiEndPoints::SITE_URL) + "/share/";
    ASSERT_EQ(opened[0].rfind(prefix, 0), 0u) << opened[0];
    // "/share/" + 32 hex digits of the vector + "/" + 4 of the checksum + the cipher text.
    const std::string rest = opened[0].substr(prefix.size());
    // Guards the index below and the subtraction after it, which is unsigned.
    ASSERT_GT(rest.size(), 33u);
    EXPECT_EQ(rest[32], '/');
    // The 33 covers the 32 digits and the slash, the 4 the checksum. What is left must be whole
    // groups of 32 characters, so a total of 69 or 101 fits and 70 does not.
    EXPECT_EQ((rest.size() - 33 - 4) % 32, 0u);

    // The next results screen opens with the form filled in.
    SceneManager::Instance().Reset();
    Form again = MakeForm();
    Open();
    EXPECT_EQ(again.name->text, "Rita_Volt");
    EXPECT_EQ(again.email->text, "rita@example.com");
}

TEST_F(ProgressControllerTest, ManagedAnimationsStopByHandleAndOnlyTheirOwn) {
    TextLabel* label = Row(ProgressController::SCORE_VALUE_NAME);
    // The value is set before the controller opens, so its count starts with the screen and is the
    // single animation here.
    ProgressSystem::Instance().Score.Set(900);
    ProgressController* controller = Open();
    ASSERT_EQ(controller->AnimationCount(), 1u);
    // An empty handle belongs to no animation and must leave the running count alone.
    controller->StopAnimation(RoutineHandle{}); // not one of its animations
    EXPECT_EQ(controller->AnimationCount(), 1u);
    StepFrames(30, FRAME);
    const std::string midway = label->text;
    controller->StopAllAnimations();
    EXPECT_EQ(controller->AnimationCount(), 0u);
    // Stepping past the full two seconds shows that the count is really stopped and does not jump
    // to 900 at its end.
    Finish();
    EXPECT_EQ(label->text, midway) << "a stopped count stays where it was";
}

} // namespace
