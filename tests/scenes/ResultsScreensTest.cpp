// The win, lose, share and friends-bonus screens from their own scene files on a 1280x720 screen,
// driven through the real pointer and keyboard path: their buttons, the count-up of the results, the
// share form and a way back from every one of them.
#include "foundation/ApiEndPoints.h"
#include "foundation/SceneObjectNamesEnum.h"
#include "foundation/ScenesEnum.h"
#include "persistence/ProgressSystem.h"
#include "persistence/SaveSystem.h"
#include "platform/InputField.h"
#include "platform/TextLabel.h"
#include "platform/Toast.h"
#include "platform/Toggle.h"
#include "platform/UrlOpener.h"
#include "presentation/ProgressController.h"
#include "server_api/HttpSystem.h"
#include "support/ClosedPort.h"
#include "support/HeadlessScreenshots.h"
#include "support/RealSceneFixture.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

namespace {

using Form = ShareFormNamesEnum;

// Loads real scene files and drives them with synthetic clicks, text and keys. The helpers look
// objects up by name on every call, since each scene change replaces the objects a stored pointer
// would refer to.
class ResultsScreensTest : public RealSceneFixture {
  protected:
    void SetUp() override {
        RealSceneFixture::SetUp();
        // Statistics reports of these screens go to a closed port.
        previousBaseUrl = HttpSystem::BaseUrl();
        // The old address has to be read before this line overwrites it, or TearDown would have
        // nothing to put back.
        HttpSystem::SetBaseUrl(ClosedPort::Url());
        // No test opens a real browser; with the screenshots' headless frame no opener is asked at
        // all, so the pages opened are read from the engine's log.
        UrlOpener::Set([](const std::string&) { return true; });
    }
    // The base address is restored last, so a report sent while the fixture is being torn down
    // still goes to the closed port.
    void TearDown() override {
        UrlOpener::Set(nullptr);
        RealSceneFixture::TearDown();
        HttpSystem::SetBaseUrl(previousBaseUrl);
    }
    // The player arrives from the main menu, as the history expects.
    void Arrive(const char* scene) {
        Open(ScenesEnum::MAIN_MENU_SCENE);
        Open(scene);
    }
    // The second argument makes the lookup return inactive objects too; without it a hidden row
    // could not be told from a missing one.
    static GameObject* Object(const char* name) { return SceneManager::Instance().Find(name, true); }
    static bool Shown(const char* name) { return Object(name) && Object(name)->activeInHierarchy(); }
    // A missing object or label gives a marker text instead of a null dereference, so a text
    // comparison fails with a readable value.
    static std::string Text(const char* name) {
        GameObject* o = Object(name);
        auto* label = o ? o->GetComponent<TextLabel>() : nullptr;
        return label ? label->text : "<no label>";
    }
    static Vec2 CentreOf(const char* name) {
        const ScreenRect r = RectOf(name);
        return {r.x + r.w / 2, r.y + r.h / 2};
    }
    // A click on a button only requests the scene change. Running the pending load here lets a
    // test read Active() on its next line. Controls that change no scene, such as the agree
    // toggle, go through here as well.
    void Press(const char* name) {
        Click(CentreOf(name));
        SceneManager::Instance().ProcessPendingLoad();
    }
    // The click gives the field the focus, which the text event needs to reach it. Clearing comes
    // next, so that a second call replaces the earlier entry rather than adding to it.
    void Type(const char* field, const std::string& text) {
        Click(CentreOf(field));
        Object(field)->GetComponent<InputField>()->SetText("");
        Frame({PlatformEvent::Text(text)});
        Frame({PlatformEvent::Key("Return", true), PlatformEvent::Key("Return", false)});
    }
    static std::string Active() { return SceneManager::Instance().activeSceneName(); }

    // Collects the addresses from the log in the order they were opened. The prefix is 8
    // characters long, space included, so substr(8) leaves just the address. The list grows over a
    // whole test and is never reset, so later checks index past the earlier entries.
    std::vector<std::string> Opened() const {
        std::vector<std::string> urls;
        for (const std::string& line : infos)
            if (line.starts_with("Opening ")) urls.push_back(line.substr(8));
        return urls;
    }

    std::string previousBaseUrl;
};

TEST_F(ResultsScreensTest, EveryScreenShowsItsButtonsNoPlaceholderAndLeadsBackToTheMenu) {
    struct Case {
        const char* scene;
        std::vector<const char*> buttons;
    };
    const Case cases[] = {
        {ScenesEnum::WIN_SCENE, {"ShareButton", "BonusButton", "MenuButton"}},
        {ScenesEnum::LOSE_SCENE, {"PlayButton", "ShareButton", "MenuButton"}},
        {ScenesEnum::SHARE_SCENE,
         {"ShareToSiteButton", "TermsOfServiceLink", "PrivacyPolicyLink", "MenuButton"}},
        {ScenesEnum::BONUS_SCENE, {"GetReferrerButton", "SaveReferrerButton", "MenuButton"}},
    };
    for (const Case& c : cases) {
        std::ifstream file(std::string(ZORVANTIS_ASSETS_DIR) + "/scenes/" + c.scene + ".json");
        const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        EXPECT_EQ(text.find("PlaceholderScreen"), std::string::npos) << c.scene;
        Arrive(c.scene);
        StepFrames(30); // slide-in panels arrive
        for (const char* button : c.buttons) {
            EXPECT_TRUE(Shown(button)) << c.scene << ": " << button;
            const ScreenRect r = RectOf(button);
            // The bounds are inclusive: a button whose right edge is exactly 1280 or whose bottom
            // edge is exactly 720 still counts as on the screen.
            EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.w <= 1280 && r.y + r.h <= 720)
                << c.scene << ": " << button << " is off the screen";
        }
        Press("MenuButton");
        EXPECT_EQ(Active(), ScenesEnum::MAIN_MENU_SCENE) << c.scene;
    }
}

TEST_F(ResultsScreensTest, TheResultButtonsLeadOnAndTheKeyboardAloneReachesThem) {
    Arrive(ScenesEnum::WIN_SCENE);
    Press("ShareButton");
    EXPECT_EQ(Active(), ScenesEnum::SHARE_SCENE);
    Arrive(ScenesEnum::WIN_SCENE);
    Press("BonusButton");
    EXPECT_EQ(Active(), ScenesEnum::BONUS_SCENE);

    // The lose screen with the keyboard only: Tab walks the buttons, Enter presses.
    Arrive(ScenesEnum::LOSE_SCENE);
    int tabs = 0;
    // The bound keeps a broken focus order from looping forever. The menu button has to gain the
    // focus within five presses: a sixth leaves tabs at 6, which the assertion below rejects.
    while (tabs < 6 && !(UIEventSystem::focused() && UIEventSystem::focused()->name == "MenuButton")) {
        Frame({PlatformEvent::Key("Tab", true), PlatformEvent::Key("Tab", false)});
        ++tabs;
    }
    ASSERT_LT(tabs, 6) << "Tab never reached the menu button";
    Frame({PlatformEvent::Key("Return", true), PlatformEvent::Key("Return", false)});
    // Keys sent through Frame skip Press, so the load that Enter requested has to be run by hand
    // before the active scene is read.
    SceneManager::Instance().ProcessPendingLoad();
    EXPECT_EQ(Active(), ScenesEnum::MAIN_MENU_SCENE);

    Arrive(ScenesEnum::LOSE_SCENE);
    Press("PlayButton");
    // The target depends on the saved progress, so the check only asks that the lose screen was
    // left.
    EXPECT_NE(Active(), ScenesEnum::LOSE_SCENE) << "try again starts the saved level";
}

TEST_F(ResultsScreensTest, EscapeGoesBackToTheMenuExceptWhileTyping) {
    // Runs the pending load even when Escape should do nothing, so an unwanted scene change would
    // show up in the check that follows.
    const auto escape = [this] {
        Frame({PlatformEvent::Key("Escape", true), PlatformEvent::Key("Escape", false)});
        SceneManager::Instance().ProcessPendingLoad();
    };
    for (const char* scene :
         {ScenesEnum::WIN_SCENE, ScenesEnum::LOSE_SCENE, ScenesEnum::SHARE_SCENE, ScenesEnum::BONUS_SCENE}) {
        Arrive(scene);
        escape();
        EXPECT_EQ(Active(), ScenesEnum::MAIN_MENU_SCENE) << scene;
    }
    Arrive(ScenesEnum::SHARE_SCENE);
    // The focus is asserted before Escape is sent; without it the key would take the back-to-menu
    // path that the loop above covers.
    Click(CentreOf(Form::NAME_FIELD));
    ASSERT_TRUE(Object(Form::NAME_FIELD)->GetComponent<InputField>()->IsFocused());
    escape();
    EXPECT_EQ(Active(), ScenesEnum::SHARE_SCENE) << "the key belongs to the field being typed in";
}

TEST_F(ResultsScreensTest, TheWinScreenCountsUpFromTheLastShownScoreAndHidesRowsNotForThePlayer) {
    BaseProgress& score = ProgressSystem::Instance().Score;
    score.Set(100);
    // Marks 100 as the score the player has already seen. The next Set raises the real score to
    // 250, so the win screen has a span from 100 to 250 to count through.
    score.Shown();
    score.Set(250);
    HeadlessScreenshots shots;
    // Only the pictures depend on a renderer. The checks on numbers and rows run without one,
    // which is why this test does not skip.
    const bool drawing = shots.Open("win screen");
    Arrive(ScenesEnum::WIN_SCENE);
    StepFrames(58);
    // After 58 frames the count must be under way but unfinished. The strict bounds accept any
    // value from 101 to 249, so the test does not depend on the exact curve of the count. A label
    // without a number would make stoi throw.
    const int midway = std::stoi(Text(ProgressController::SCORE_VALUE_NAME));
    EXPECT_GT(midway, 100);
    EXPECT_LT(midway, 250);
    if (drawing) {
        EXPECT_TRUE(shots.Shot("results_win_counting.png"));
    }
    // With the 58 frames above this makes 128, by which the count must have stopped exactly on
    // 250.
    StepFrames(70);
    EXPECT_EQ(Text(ProgressController::SCORE_VALUE_NAME), "250");
    for (const char* row : {"LevelRow", "ScoreRow", "CoinRow", "HealthRow", "SuperWeaponRow", "TimeRow"})
        EXPECT_TRUE(Shown(row)) << row;
    for (const char* row : {"CrystalRow", "CheckpointRow", "EnergyRow", "NoAdsRow"})
        EXPECT_FALSE(Shown(row)) << row;
    if (drawing) {
        EXPECT_TRUE(shots.Shot("results_win.png"));
    }
    // These two screens are visited for their pictures alone, so nothing is lost by leaving them
    // out without a renderer.
    if (drawing) {
        Arrive(ScenesEnum::LOSE_SCENE);
        StepFrames(130);
        EXPECT_TRUE(shots.Shot("results_lose.png"));
        Arrive(ScenesEnum::BONUS_SCENE);
        StepFrames(40);
        EXPECT_TRUE(shots.Shot("results_bonus.png"));
        shots.Close();
    }
}

TEST_F(ResultsScreensTest, TheShareFormSaysWhatIsWrongThenSavesAndOpensTheResultsPage) {
    HeadlessScreenshots shots;
    const bool drawing = shots.Open("share screen");
    Arrive(ScenesEnum::SHARE_SCENE);
    Type(Form::NAME_FIELD, "Rita Volt");
    Type(Form::EMAIL_FIELD, "rita@example.com");
    // The name has a space and the agreement is still unticked. The toast speaks of the name, so
    // that problem is reported ahead of the missing agreement.
    Press("ShareToSiteButton");
    ASSERT_TRUE(Toast::Instance()->IsShowing());
    EXPECT_EQ(Toast::Instance()->text(), "Name only in Latin");
    StepFrames(10);
    if (drawing) {
        EXPECT_TRUE(shots.Shot("results_share_error.png"));
    }
    // A refused form must not open the results page, and the count of opened pages below starts
    // from this empty list.
    EXPECT_TRUE(Opened().empty());

    Type(Form::NAME_FIELD, "Rita_Volt");
    Press(Form::IS_AGREE_INPUT_FIELD);
    EXPECT_TRUE(Object(Form::IS_AGREE_INPUT_FIELD)->GetComponent<Toggle>()->IsOn());
    Press("ShareToSiteButton");
    std::vector<std::string> opened = Opened();
    ASSERT_EQ(opened.size(), 1u);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // What follows the share path is left unchecked.
    EXPECT_EQ(opened[0].rfind(std::string(ApiEndPoints::SITE_URL) + "/share/", 0), 0u) << opened[0];
    EXPECT_EQ(SaveSystem::Instance().LoadData(SaveSystem::PLAYER_NAME_KEY, ""), "Rita_Volt");

    Press("TermsOfServiceLink");
    Press("PrivacyPolicyLink");
    opened = Opened();
    // The share page is still entry 0, so the two links add entries 1 and 2 in the order they were
    // pressed.
    ASSERT_EQ(opened.size(), 3u);
    EXPECT_EQ(opened[1], ApiEndPoints::TERMS_OF_SERVICE_SITE_URL);
    EXPECT_EQ(opened[2], ApiEndPoints::PRIVACY_POLICY_SITE_URL);

    // Back on the screen later, the form is filled in already.
    Arrive(ScenesEnum::SHARE_SCENE);
    // Both scenes were loaded anew, so these texts come from what the accepted form stored and not
    // from the fields typed into earlier.
    EXPECT_EQ(Object(Form::NAME_FIELD)->GetComponent<InputField>()->text, "Rita_Volt");
    EXPECT_EQ(Object(Form::EMAIL_FIELD)->GetComponent<InputField>()->text, "rita@example.com");
    if (drawing) shots.Close();
}

} // namespace
