/*
 * Drives the rewards menu by button clicks and direct calls, then checks which panel is open, how
 * the buttons look, whether sounds are paused and what is logged or reported. State such as the
 * open panel's name and the menu flag changes at once, while slides and button scaling need
 * frames, so many tests look both right after an action and again after Settle. One set of tests
 * uses the menu's template through BuildMenu. The other builds small menus by hand with pieces
 * left out, and must add the manager after the children it searches for.
 */
#include "account/LeadersManager.h"
#include "foundation/MarketingConfigEnum.h"
#include "gameplay/GameplayLinks.h"
#include "platform/ComponentRegistry.h"
#include "unit/rewards/RewardsMenuTestSupport.h"

#include <algorithm>
#include <array>

namespace {

using N = RewardsMenuNamesEnum;

// Includes the trips button even though the configuration can switch it off, so loops over this
// list check activeSelf before expecting a style or a listener.
constexpr std::array<const char*, 7> BUTTONS = {
    N::DAY_BY_DAY_BUTTON, N::LEVELS_PASS_BUTTON,    N::EXCHANGE_CONTAINER_BUTTON,
    N::TRIPS_BUTTON,      N::REFERRAL_BONUS_BUTTON, N::SUBSCRIBE_BONUS_BUTTON,
    N::LEADERS_BUTTON};
// Kept in the same order as BUTTONS for reading; no test pairs the two by index. A panel added
// here raises the number of slideContainers expected after start.
constexpr std::array<const char*, 7> PANELS = {
    N::DAILY_BONUS_CONTAINER,  N::LEVELS_PASS_CONTAINER, N::EXCHANGE_BONUS_CONTAINER, N::ADVENTURE_CONTAINER,
    N::FRIENDS_BONUS_CONTANER, N::SUBSCIBE_CONTAINER,    N::LEADERS_CONTAINER};

class MarketingManagerTest : public RewardsMenuFixture {
  protected:
    // Counts by IsOpen and not by activeSelf, because a panel that has just been told to slide out
    // must already be left out of the count.
    int OpenPanels() const {
        return static_cast<int>(
            std::count_if(PANELS.begin(), PANELS.end(), [](const char* p) { return IsOpen(p); }));
    }
    static float ScaleOf(const char* button) { return Object(button)->transform.localScale().x; }
    static Color LabelColour(const char* button) {
        return Object(button)->GetComponentInChildren<TextLabel>(true)->color;
    }
    // Only `active` is large and white; every other button in use is at 1 and grey.
    static void ExpectStyles(const char* active) {
        // With a null `active` no button may be highlighted, which is the expected look after a
        // panel is closed.
        for (const char* b : BUTTONS) {
            if (!Object(b)->activeSelf()) continue;
            // One side is turned into a std::string so that the text is compared; two const char*
            // would be compared by address.
            const bool isActive = active && std::string(b) == active;
            EXPECT_FLOAT_EQ(ScaleOf(b), isActive ? 1.25f : 1.0f) << b;
            const Color want = isActive ? MarketingConfigEnum::MENU_BUTTON_ACTIVE_COLOR
                                        : MarketingConfigEnum::MENU_BUTTON_NON_ACTIVE_COLOR;
            // Red alone is compared, which is enough to tell the white of the active label from
            // the grey of the others.
            EXPECT_FLOAT_EQ(LabelColour(b).r, want.r) << b;
        }
    }
};

TEST_F(MarketingManagerTest, AfterStartTheColumnAndEveryPanelAreClosedAndTripsIsHidden) {
    BuildMenu();
    EXPECT_FALSE(Object(N::MAIN_BUTTON_CONTAINER)->activeSelf());
    EXPECT_EQ(OpenPanels(), 0);
    for (const char* p : PANELS)
        EXPECT_FALSE(Object(p)->activeSelf()) << p;
    EXPECT_FALSE(menu->GetIsDisplayMarketingButtons());
    EXPECT_FALSE(menu->GetIsDisplayContaner());
    EXPECT_EQ(menu->GetDisplayContaner(), "");
    EXPECT_TRUE(Object(N::BONUS_DISPLAY_BUTTON)->activeSelf());
    EXPECT_EQ(Object(N::TRIPS_BUTTON)->activeSelf(), MarketingConfigEnum::IS_USE_TRIPS);
    // Every panel is registered, the switched-off one too, and every button in use is listened to.
    EXPECT_EQ(menu->slideContainers.size(), PANELS.size());
    // Six is the seven menu buttons less the trips button, so this number depends on IS_USE_TRIPS
    // being off. The bonus button and the column's close button are not part of this count.
    EXPECT_EQ(menu->buttonListeners.size(), 6u);
    EXPECT_TRUE(log->Errors().empty());
}

TEST_F(MarketingManagerTest, MenuButtonsSwitchPanelsWithAtMostOneOpenAndRestyleThemselves) {
    BuildMenu();
    struct Step {
        const char* press;
        const char* open; // the panel open afterwards, or none
    };
    // The steps run on one menu and each starts from what the last one left, so their order
    // matters: the second press on the leaders button closes the board because the press before
    // opened it.
    const Step steps[] = {
        {N::DAY_BY_DAY_BUTTON, N::DAILY_BONUS_CONTAINER}, // column hidden: it shows and the panel opens
        {N::EXCHANGE_CONTAINER_BUTTON, N::EXCHANGE_BONUS_CONTAINER}, // the daily bonus slides out
        {N::LEADERS_BUTTON, N::LEADERS_CONTAINER},
        {N::LEADERS_BUTTON, nullptr}, // pressed again: it closes
        {N::SUBSCRIBE_BONUS_BUTTON, N::SUBSCIBE_CONTAINER},
        {N::REFERRAL_BONUS_BUTTON, N::FRIENDS_BONUS_CONTANER},
        {N::LEVELS_PASS_BUTTON, N::LEVELS_PASS_CONTAINER},
        {N::LEVELS_PASS_BUTTON, nullptr},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.press);
        // The buttons sit in the column: while it is hidden only code (the game over) can press one.
        if (Object(N::MAIN_BUTTON_CONTAINER)->activeSelf())
            ButtonNamed(step.press)->Click();
        else
            menu->DisplayContainerByButtonNameAndHideOtherContainers(step.press, false);
        // A panel that slides out counts as closed at once.
        EXPECT_EQ(OpenPanels(), step.open ? 1 : 0);
        if (step.open) {
            EXPECT_TRUE(IsOpen(step.open));
        }
        EXPECT_EQ(menu->GetDisplayContaner(), step.open ? step.open : "");
        // Pressing the active button again closes its panel but leaves the column open.
        EXPECT_TRUE(menu->GetIsDisplayMarketingButtons());
        // The open panel is checked on both sides of this wait: before it for the immediate
        // switch, after it to see that the end of the slide changes nothing. Styles are checked
        // afterwards because the scaling takes time.
        Settle();
        EXPECT_EQ(OpenPanels(), step.open ? 1 : 0);
        ExpectStyles(step.open ? step.press : nullptr);
    }
    // The steps have no press for trips, so its panel must have stayed closed throughout.
    EXPECT_FALSE(IsOpen(N::ADVENTURE_CONTAINER));
}

TEST_F(MarketingManagerTest, TheActiveButtonGrowsOverThreeTenthsOfASecond) {
    BuildMenu();
    menu->DisplayContainerByButtonNameAndHideOtherContainers(N::DAY_BY_DAY_BUTTON, false);
    // The label turns white at once; the restyling's first step changes nothing.
    EXPECT_FLOAT_EQ(LabelColour(N::DAY_BY_DAY_BUTTON).r, 1.0f);
    EXPECT_FLOAT_EQ(ScaleOf(N::DAY_BY_DAY_BUTTON), 1.0f);
    // 0.3 s is 18 frames at 60 per second: growing all the way, the end not reached before.
    float last = 1.0f;
    // Sixteen frames stop short of the eighteen the growth takes, so the scale must still be under
    // 1.25 on each pass. `last` starts at 1, so the very first frame has to show growth; the exact
    // end value is left to the check after Settle.
    for (int i = 0; i < 16; ++i) {
        Frame();
        const float now = ScaleOf(N::DAY_BY_DAY_BUTTON);
        EXPECT_GT(now, last) << i;
        EXPECT_LT(now, 1.25f) << i;
        last = now;
    }
    Settle();
    EXPECT_FLOAT_EQ(ScaleOf(N::DAY_BY_DAY_BUTTON), 1.25f);
}

TEST_F(MarketingManagerTest, TheBonusButtonOpensAndClosesTheMenuReportingOnlyTheOpeningAndPausingSounds) {
    BuildMenu();
    Button* bonus = ButtonNamed(N::BONUS_DISPLAY_BUTTON);
    EXPECT_FALSE(SoundsPaused());

    bonus->Click();
    EXPECT_TRUE(menu->GetIsDisplayMarketingButtons());
    EXPECT_TRUE(Object(N::MAIN_BUTTON_CONTAINER)->activeSelf());
    EXPECT_TRUE(SoundsPaused());
    EXPECT_EQ(stats->lastActionId(), GameStatsSystem::ACTION_CLICKED_BONUS_BUTTON);
    EXPECT_EQ(stats->lastActionDescription(), "");
    Settle();
    ButtonNamed(N::DAY_BY_DAY_BUTTON)->Click();
    Settle();

    // Closing with the bonus button reports nothing, slides the panel out and resets the styles.
    stats->SaveStartAction(GameStatsSystem::ACTION_WIN, "marker");
    bonus->Click();
    EXPECT_EQ(stats->lastActionId(), GameStatsSystem::ACTION_WIN);
    // The flag, the sounds and the count of open panels change with the click itself, while the
    // column is checked as inactive only after its slide has had time to finish.
    EXPECT_FALSE(menu->GetIsDisplayMarketingButtons());
    EXPECT_FALSE(SoundsPaused());
    EXPECT_EQ(OpenPanels(), 0);
    Settle();
    EXPECT_FALSE(Object(N::MAIN_BUTTON_CONTAINER)->activeSelf());
    ExpectStyles(nullptr);

    // The column's own close button does the same.
    bonus->Click();
    Settle();
    // A different panel is open this time, so the close button too is tested with something to
    // slide out.
    ButtonNamed(N::EXCHANGE_CONTAINER_BUTTON)->Click();
    Settle();
    ButtonNamed(N::HIDE_MARKETING_MENU_BUTTON)->Click();
    EXPECT_FALSE(menu->GetIsDisplayMarketingButtons());
    EXPECT_FALSE(SoundsPaused());
    EXPECT_EQ(OpenPanels(), 0);
    Settle();
    EXPECT_FALSE(Object(N::MAIN_BUTTON_CONTAINER)->activeSelf());
    ExpectStyles(nullptr);
}

TEST_F(MarketingManagerTest, TheLeaderboardAtGameOverOpensAloneAndASecondCallChangesNothing) {
    BuildMenu();
    ButtonNamed(N::BONUS_DISPLAY_BUTTON)->Click();
    ButtonNamed(N::DAY_BY_DAY_BUTTON)->Click();
    Settle();

    menu->DisplayLeadersBoard(LeaderMode::lose);
    // The board comes up without the column: the open daily bonus closes, both the column and the
    // bonus button disappear, and the sounds paused by the menu resume, all before a frame has
    // passed.
    EXPECT_TRUE(IsOpen(N::LEADERS_CONTAINER));
    EXPECT_EQ(OpenPanels(), 1);
    EXPECT_FALSE(Object(N::MAIN_BUTTON_CONTAINER)->activeSelf());
    EXPECT_FALSE(Object(N::BONUS_DISPLAY_BUTTON)->activeSelf());
    EXPECT_FALSE(menu->GetIsDisplayMarketingButtons());
    EXPECT_FALSE(SoundsPaused());
    const auto logged = log->Infos();
    // The message joins "mode" and the mode's name without a space, so lose gives "modelose".
    // Counting whole messages also shows it was logged once, not merely at least once.
    EXPECT_EQ(std::count(logged.begin(), logged.end(), "DisplayLeadersBoard: modelose"), 1);
    Settle();
    EXPECT_TRUE(IsOpen(N::LEADERS_CONTAINER));
    EXPECT_FALSE(Object(N::BONUS_DISPLAY_BUTTON)->activeSelf()); // stays hidden frame after frame

    // Every captured line is counted, not just the errors, so an equal count shows that the
    // repeated call logs nothing at all.
    const size_t lines = log->lines.size();
    menu->DisplayLeadersBoard(LeaderMode::lose);
    EXPECT_EQ(log->lines.size(), lines);
    EXPECT_TRUE(IsOpen(N::LEADERS_CONTAINER));
    EXPECT_FALSE(Object(N::MAIN_BUTTON_CONTAINER)->activeSelf());

    // The board's close: every panel goes at once and the bonus button is back.
    menu->HideAllContainers();
    // Hiding the containers is not enough to bring the bonus button back; it needs this separate
    // call. The board is checked straight away because HideAllContainers does not wait for a
    // slide, whereas the button is checked after a frame.
    menu->DisplayBonusButton();
    EXPECT_FALSE(Object(N::LEADERS_CONTAINER)->activeSelf());
    Frame();
    EXPECT_TRUE(Object(N::BONUS_DISPLAY_BUTTON)->activeSelf());
}

TEST_F(MarketingManagerTest, TheGameOverOpensTheLeaderboardOnlyOnceItOffersPlayAgain) {
    BuildMenu();
    // A board without its play-again button would leave the player nowhere to go.
    std::vector<GameObject*> agains;
    // The whole object list is walked because several objects may carry this name and each one has
    // to be hidden from the search. The pointers are kept since the objects cannot be found by
    // that name once renamed.
    for (const auto& o : SceneManager::Instance().active().objects())
        if (o->name == N::PLAY_AGAIN_BUTTON) agains.push_back(o.get());
    ASSERT_FALSE(agains.empty()) << "the board's template has its play-again button";
    for (GameObject* again : agains)
        again->name = "NotPlayAgain";
    // The refusal is returned as false and leaves the board closed, so the caller can tell that it
    // did not open. With the names restored below, the same call succeeds.
    EXPECT_FALSE(GameplayLinks::DisplayLeadersBoardLose());
    EXPECT_FALSE(Object(N::LEADERS_CONTAINER)->activeSelf());
    for (GameObject* again : agains)
        again->name = N::PLAY_AGAIN_BUTTON;
    EXPECT_TRUE(GameplayLinks::DisplayLeadersBoardLose());
    EXPECT_TRUE(IsOpen(N::LEADERS_CONTAINER));
    EXPECT_FALSE(Object(N::BONUS_DISPLAY_BUTTON)->activeSelf());
}

TEST_F(MarketingManagerTest, PausingWithTheMenuOpenClosesItAndLeavesTheSoundsToThePause) {
    BuildMenu();
    ButtonNamed(N::BONUS_DISPLAY_BUTTON)->Click();
    ButtonNamed(N::DAY_BY_DAY_BUTTON)->Click();
    Settle();
    // Unlike a close by button, this hides the column and the open panel without a slide, so both
    // are checked as inactive before any frame passes.
    menu->CloseForPause();
    EXPECT_FALSE(menu->GetIsDisplayMarketingButtons());
    EXPECT_FALSE(Object(N::MAIN_BUTTON_CONTAINER)->activeSelf());
    EXPECT_FALSE(Object(N::DAILY_BONUS_CONTAINER)->activeSelf());
    Settle();
    ExpectStyles(nullptr);
    // With the menu closed, CloseForPause leaves an open leaderboard (a game over) to the pause.
    menu->DisplayLeadersBoard(LeaderMode::lose);
    // Opening the leaderboard has cleared the menu flag, so for this call the menu counts as
    // closed although a panel is showing.
    menu->CloseForPause();
    EXPECT_TRUE(IsOpen(N::LEADERS_CONTAINER));
}

TEST_F(MarketingManagerTest, DestroyingTheMenuRemovesEveryListenerItAttached) {
    BuildMenu();
    // The buttons are gathered before the menu goes. Destroy gets the manager component and not
    // its object, so the buttons outlive it and their listeners can still be examined.
    std::vector<Button*> buttons{ButtonNamed(N::BONUS_DISPLAY_BUTTON),
                                 ButtonNamed(N::HIDE_MARKETING_MENU_BUTTON)};
    for (const char* b : BUTTONS)
        if (Object(b)->activeSelf()) buttons.push_back(ButtonNamed(b));
    // This has to hold first: a button that never had a listener would pass the empty check at the
    // end without proving anything.
    for (Button* b : buttons)
        EXPECT_FALSE(b->onClick.empty()) << b->gameObject().name;
    SceneManager::Instance().Destroy(*menu);
    Frame();
    EXPECT_EQ(MarketingManager::Instance.get(), nullptr);
    for (Button* b : buttons)
        EXPECT_TRUE(b->onClick.empty()) << b->gameObject().name;
}

TEST_F(MarketingManagerTest, ASecondMenuInTheSceneRemovesItselfAndTheFirstStaysLive) {
    BuildMenu();
    // After the frame `second` is not used again, since the surplus menu may be gone by then.
    // Instance and the scene search must both still lead to the first one.
    GameObject* second = SceneManager::Instance().Instantiate("RewardsMenu");
    ASSERT_NE(second, nullptr);
    Frame();
    EXPECT_EQ(MarketingManager::Instance.get(), menu);
    EXPECT_EQ(SceneManager::Instance().FindComponent<MarketingManager>(), menu);
}

// A menu built by hand with pieces missing: each gap is logged with its message and the rest works.
class MarketingManagerGapsTest : public RewardsMenuFixture {
  protected:
    GameObject* Child(const std::string& name, GameObject* parent) {
        GameObject* o = SceneManager::Instance().CreateObject(name, &parent->transform);
        o->AddComponent<RectTransform>();
        return o;
    }
    Button* ButtonChild(const std::string& name, GameObject* parent) {
        GameObject* o = Child(name, parent);
        o->AddComponent<UIImage>();
        return o->AddComponent<Button>();
    }
    // Without the effect the panel exists by name but is not registered in slideContainers, which
    // is a different gap from a panel that is absent altogether.
    void Panel(const std::string& name, GameObject* parent, bool withEffect) {
        GameObject* o = Child(name, parent);
        if (withEffect) o->AddComponent<UISlideEffectView>();
    }
    // Looks for each expected message anywhere in the list and in any order; further errors do not
    // fail the test. The list is copied once because the iterators compared must come from the
    // same vector.
    void Errors(const std::vector<std::string>& expected) const {
        const auto errs = log->Errors();
        for (const std::string& e : expected)
            EXPECT_NE(std::find(errs.begin(), errs.end(), e), errs.end()) << "missing error: " << e;
    }
};

TEST_F(MarketingManagerGapsTest, MissingButtonsPanelsAndEffectsAreLoggedAndSkipped) {
    GameObject* r = SceneManager::Instance().CreateObject("Menu", &canvas->transform);
    r->AddComponent<RectTransform>();
    GameObject* column = Child(N::MAIN_BUTTON_CONTAINER, r);
    column->AddComponent<UISlideEffectView>();
    ButtonChild(N::DAY_BY_DAY_BUTTON, column);
    Child(N::EXCHANGE_CONTAINER_BUTTON, column); // no button on it
    ButtonChild(N::LEADERS_BUTTON, column);
    Panel(N::DAILY_BONUS_CONTAINER, r, true);
    Panel(N::EXCHANGE_BONUS_CONTAINER, r, false);
    // Added once the children are in place, because the manager looks them up by name; the frame
    // after it completes its start before the errors are read.
    auto* m = r->AddComponent<MarketingManager>();
    Frame();

    Errors({"Button component/GO not found on ExchangeContainerButton",
            "UISlideEffectView component not found on ExchangeBonusContainer",
            "Container LevelsPassContainer not found", "Container LeadersContainer not found"});
    // Two listeners: the day-by-day and leaders buttons. The exchange object has no Button, while
    // the leaders button is listened to even though its panel is missing.
    EXPECT_EQ(m->buttonListeners.size(), 2u);
    // Just the daily bonus is registered, as the exchange panel has no effect and the other panels
    // were never made.
    ASSERT_EQ(m->slideContainers.size(), 1u);

    // Two separate refusals are provoked here: a name that is not in the button map at all, and a
    // known button whose panel was not registered. Each has its own message.
    m->DisplayContainerByButtonNameAndHideOtherContainers("NoSuchButton", false);
    m->DisplayContainerByButtonNameAndHideOtherContainers(N::LEADERS_BUTTON, false);
    Errors({"DisplayContainerByButtonNameAndHideOtherContainers   buttonName = NoSuchButton not exist. For  "
            "buttonNameToContainerMap",
            "DisplayContainerByButtonNameAndHideOtherContainers   containerName = LeadersContainer not "
            "exist. For  "
            "buttonName:LeadersButton"});
    // Neither changed anything: the column stays hidden.
    EXPECT_FALSE(column->activeSelf());
    EXPECT_FALSE(m->GetIsDisplayMarketingButtons());

    // The rest works.
    m->DisplayContainerByButtonNameAndHideOtherContainers(N::DAY_BY_DAY_BUTTON, false);
    // The earlier refusals must not leave the manager stuck: a complete button and panel pair
    // still opens and shows the column.
    EXPECT_TRUE(IsOpen(N::DAILY_BONUS_CONTAINER));
    EXPECT_TRUE(m->GetIsDisplayMarketingButtons());
    // Without a leaderboard component the game over still shows the panel it can, and says why not more.
    m->DisplayLeadersBoard(LeaderMode::lose);
    Errors({"DisplayLeadersBoard LeadersManager not found on Menu"});
}

TEST_F(MarketingManagerGapsTest, AColumnWithoutItsSlideEffectIsLoggedAndNothingShows) {
    // Just a column without its effect and a bonus button: the other panels are absent too, but
    // the check below concerns the message caused by the click.
    GameObject* r = SceneManager::Instance().CreateObject("Menu", &canvas->transform);
    GameObject* column = Child(N::MAIN_BUTTON_CONTAINER, r);
    Button* bonus = ButtonChild(N::BONUS_DISPLAY_BUTTON, r);
    auto* m = r->AddComponent<MarketingManager>();
    Frame();
    bonus->Click();
    Errors({"DisplayMarketingButtonsMenu  component UISlideEffectView for mainButtonContainer not found"});
    // The click gives up before it changes any state, so the menu does not count as open and the
    // sounds are not left paused behind a column that never appeared.
    EXPECT_FALSE(m->GetIsDisplayMarketingButtons());
    EXPECT_FALSE(SoundsPaused());
    (void)column;
}

} // namespace
