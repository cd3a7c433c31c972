// The rewards menu in the game's own level scenes, opened with the pointer as a player would.
#include "foundation/SceneObjectNamesEnum.h"
#include "foundation/ScenesEnum.h"
#include "gameplay/GameManager.h"
#include "gameplay/PauseController.h"
#include "platform/Button.h"
#include "platform/Input.h"
#include "platform/UIEventSystem.h"
#include "presentation/UISlideEffectView.h"
#include "rewards/MarketingManager.h"
#include "support/HeadlessScreenshots.h"
#include "support/RealSceneFixture.h"

#include <array>

namespace {

using N = RewardsMenuNamesEnum;

// Opens real level scenes and works the rewards menu by pointer and keyboard. Centre reads a
// button's rectangle at the moment of the click, so a test calls Settle after opening the column
// or a panel, before it aims at something that may still be sliding.
class RewardsMenuSceneTest : public RealSceneFixture {
  protected:
    static Vec2 Centre(const std::string& name) {
        const ScreenRect r = RectOf(name);
        return {r.x + r.w / 2, r.y + r.h / 2};
    }
    void ClickOn(const std::string& name) { Click(Centre(name)); }
    void Settle(int frames = 80) {
        for (int i = 0; i < frames; ++i)
            Frame();
    }
    // Looks among inactive objects too, so a closed panel gives false instead of a null pointer.
    // An active object is not enough: its slide effect must also say that it is not hidden.
    static bool IsOpen(const std::string& panel) {
        GameObject* o = SceneManager::Instance().Find(panel, true);
        auto* effect = o ? o->GetComponent<UISlideEffectView>() : nullptr;
        return effect && o->activeSelf() && !effect->GetIsHidden();
    }
    static MarketingManager& Menu() { return *MarketingManager::Instance; }
    // Sets the key state directly and sends no release, so the key counts as held through later
    // StepFrames calls until Hold is called again with down false.
    void Hold(KeyCode key, bool down) {
        Input::BeginFrame();
        Input::SetKey(key, down);
        UIEventSystem::Process();
        StepFrames(1);
    }
    // The comparisons are strict, so touching edges do not overlap: a box from 0 to 100 and one
    // starting at 100 give 100 < 100, which is false.
    static bool Overlap(const ScreenRect& a, const ScreenRect& b) {
        return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
    }
};

TEST_F(RewardsMenuSceneTest, EveryLevelAndTheBossArenaHoldTheMenuClosedAtStart) {
    std::vector<std::string> scenes(ScenesEnum::gameplayScenes.begin(), ScenesEnum::gameplayScenes.end());
    // The boss arena is added by hand, as the list of gameplay scenes is the one for ordinary
    // levels.
    scenes.emplace_back(ScenesEnum::GAMEPLAY_SCENE_SUPER_BOSS);
    for (const std::string& scene : scenes) {
        SCOPED_TRACE(scene);
        Open(scene.c_str());
        // Has to stop the test when it fails, because Menu() dereferences this pointer without a
        // check.
        ASSERT_TRUE(MarketingManager::Instance);
        EXPECT_FALSE(Menu().GetIsDisplayMarketingButtons());
        EXPECT_FALSE(Menu().GetIsDisplayContaner());
        EXPECT_EQ(Menu().slideContainers.size(), 7u);
        GameObject* bonus = SceneManager::Instance().Find(N::BONUS_DISPLAY_BUTTON);
        ASSERT_NE(bonus, nullptr);
        // The bonus button lies clear of the pause button and the HUD's counters.
        for (const char* hud : {"PauseButton", "Stats", "CountLeftFlashesFrame", "WeaponIndicator"}) {
            // Not every scene has each of these HUD parts, and a missing one has no rectangle to
            // compare.
            if (!SceneManager::Instance().Find(hud)) continue;
            EXPECT_FALSE(Overlap(RectOf(N::BONUS_DISPLAY_BUTTON), RectOf(hud))) << hud;
        }
    }
}

TEST_F(RewardsMenuSceneTest, APlayerOpensTheMenuInLevelOneAndTheLevelStandsStillUntilItCloses) {
    Open("Gameplay");
    ClickOn("StartButton");
    Frame();
    ASSERT_TRUE(GameManager::Instance && GameManager::Instance->isGameStarted);
    ClickOn(N::BONUS_DISPLAY_BUTTON);
    EXPECT_TRUE(Menu().GetIsDisplayMarketingButtons());
    // Lets the column come to rest, so that the next click is aimed at the button's final place.
    Settle();
    ClickOn(N::DAY_BY_DAY_BUTTON);
    EXPECT_TRUE(IsOpen(N::DAILY_BONUS_CONTAINER));
    Settle();

    // The player does not run while the menu shows, whatever is held.
    GameObject* player = SceneManager::Instance().FindWithTag("Player");
    ASSERT_NE(player, nullptr);
    // Taken before the key goes down and used twice: the player must stay here with the menu open
    // and be well past it after closing.
    const Vec3 before = player->transform.position();
    Hold(KeyCode::RightArrow, true);
    for (int i = 0; i < 30; ++i)
        StepFrames(1);
    EXPECT_NEAR(player->transform.position().x, before.x, 0.01f);

    // The column's close button: the player runs again.
    ClickOn(N::HIDE_MARKETING_MENU_BUTTON);
    EXPECT_FALSE(Menu().GetIsDisplayMarketingButtons());
    // The arrow key is still held from before, so the player has to start running without a new
    // press.
    for (int i = 0; i < 30; ++i)
        StepFrames(1);
    EXPECT_GT(player->transform.position().x, before.x + 0.5f);
    Hold(KeyCode::RightArrow, false);
}

TEST_F(RewardsMenuSceneTest, EscapeWithTheMenuOpenPausesWithTheMenuClosedAndTheResumeBringsNoMenuBack) {
    Open("Gameplay");
    ClickOn("StartButton");
    ClickOn(N::BONUS_DISPLAY_BUTTON);
    Settle();
    ClickOn(N::EXCHANGE_CONTAINER_BUTTON);
    Settle();
    Key(KeyCode::Escape);
    ASSERT_TRUE(PauseController::IsGamePaused());
    EXPECT_FALSE(Menu().GetIsDisplayMarketingButtons());
    EXPECT_FALSE(Menu().GetIsDisplayContaner());
    // This lookup leaves inactive objects out, so a null result means the button is hidden, not
    // that it was destroyed.
    EXPECT_FALSE(SceneManager::Instance().Find(N::BONUS_DISPLAY_BUTTON)); // hidden under the pause
    // The second Escape resumes the game. The checks after it make sure that only the bonus button
    // returns, while the column and its panel stay closed.
    Key(KeyCode::Escape);
    Settle(10);
    EXPECT_FALSE(PauseController::IsGamePaused());
    EXPECT_FALSE(Menu().GetIsDisplayMarketingButtons());
    EXPECT_FALSE(Menu().GetIsDisplayContaner());
    EXPECT_FALSE(SceneManager::Instance().Find(N::MAIN_BUTTON_CONTAINER));
    EXPECT_TRUE(SceneManager::Instance().Find(N::BONUS_DISPLAY_BUTTON));
}

TEST_F(RewardsMenuSceneTest, TheKeyboardFocusReachesTheMenuButtonsAndEnterOpensAPanel) {
    Open("Gameplay");
    ClickOn("StartButton");
    ClickOn(N::BONUS_DISPLAY_BUTTON);
    Settle();
    // Tab until the focus sits on the daily bonus button, then Enter.
    bool opened = false;
    // Twelve presses bound the search, so the test fails instead of hanging if the focus never
    // gets there. The loop ends early only once the panel is really open, not merely when the
    // button has the focus.
    for (int i = 0; i < 12 && !opened; ++i) {
        Key(KeyCode::Tab);
        auto* b = SceneManager::Instance().Find(N::DAY_BY_DAY_BUTTON)->GetComponent<Button>();
        if (b->IsFocused()) {
            Key(KeyCode::Return);
            // Read without a Settle, so the panel has to count as open as soon as Enter is
            // handled, not at the end of its slide.
            opened = IsOpen(N::DAILY_BONUS_CONTAINER);
        }
    }
    EXPECT_TRUE(opened);
}

// Screenshots for people to look at: the column open during play and each panel open.
TEST_F(RewardsMenuSceneTest, ScreenshotsOfTheColumnAndEveryPanel) {
    HeadlessScreenshots screens;
    if (!screens.Open("rewards menu")) GTEST_SKIP() << "no headless renderer";
    Open("Gameplay");
    ClickOn("StartButton");
    Settle(30);
    ClickOn(N::BONUS_DISPLAY_BUTTON);
    Settle();
    EXPECT_TRUE(screens.Shot("rewards_menu_column.png"));
    const std::array<std::pair<const char*, const char*>, 6> shown = {{
        {N::DAY_BY_DAY_BUTTON, N::DAILY_BONUS_CONTAINER},
        {N::LEVELS_PASS_BUTTON, N::LEVELS_PASS_CONTAINER},
        {N::EXCHANGE_CONTAINER_BUTTON, N::EXCHANGE_BONUS_CONTAINER},
        {N::REFERRAL_BONUS_BUTTON, N::FRIENDS_BONUS_CONTANER},
        {N::SUBSCRIBE_BONUS_BUTTON, N::SUBSCIBE_CONTAINER},
        {N::LEADERS_BUTTON, N::LEADERS_CONTAINER},
    }};
    // No panel is closed between passes, so each button of the column must stay clickable while
    // the previous panel is open. The panel's name goes into the file name, which keeps the six
    // pictures apart.
    for (const auto& [button, panel] : shown) {
        ClickOn(button);
        Settle();
        EXPECT_TRUE(IsOpen(panel)) << panel;
        EXPECT_TRUE(screens.Shot(std::string("rewards_menu_") + panel + ".png"));
    }
    screens.Close();
}

} // namespace
