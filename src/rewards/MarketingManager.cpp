/*
 * Controls the rewards menu overlay: a column of buttons, the sliding containers they open, and
 * the button that opens the column. Two tables keyed by button name tell which container a button
 * opens and whether it is in use. OnStart wires the buttons and registers the containers in
 * slideContainers, through which they are later opened and closed. A click leads to
 * DisplayContainerByButtonNameAndHideOtherContainers, which toggles one container and closes the
 * others. Opening the column pauses sounds, and isDisplayMarketingButtons remembers this for
 * closing on pause and for leaving the scene.
 */
#include "rewards/MarketingManager.h"

#include "account/LeadersManager.h"
#include "foundation/DebugSystem.h"
#include "foundation/MarketingConfigEnum.h"
#include "foundation/SceneObjectNamesEnum.h"
#include "gameplay/PauseController.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/SceneManager.h"
#include "platform/TextLabel.h"
#include "platform/Time.h"
#include "presentation/AudioClipsEnum.h"
#include "presentation/AudioSystem.h"
#include "presentation/UISlideEffectView.h"
#include "rewards/AdventureManager.h"
#include "server_api/GameStatsSystem.h"

#include <algorithm>

namespace {
const auto reg = ComponentType<MarketingManager>("MarketingManager");

using N = RewardsMenuNamesEnum;

void PlayClick() {
    if (auto* audio = AudioSystem::Instance.get()) audio->PlaySFX(AudioClipsEnum::CLICK_SFX);
}

void PauseSounds(bool isPaused) {
    if (auto* audio = AudioSystem::Instance.get()) audio->SetPauseAnySounds(isPaused);
}

// The menu's objects are looked up below its own root, hidden ones included: another overlay of
// the scene may use the same button names.
Button* FindButtonBelow(const GameObject& root, const std::string& name) {
    GameObject* o = root.FindBelow(name);
    return o ? o->GetComponent<Button>() : nullptr;
}

// A panel that slides out counts as closed from the moment its slide-out starts.
bool IsOpen(const UISlideEffectView* effect) {
    return effect && effect->gameObject().activeSelf() && !effect->GetIsHidden();
}
} // namespace

// A working button needs a row in both tables: the second decides whether it gets a listener, the
// first which container that listener opens. The trips flag is read once, here, so a later change
// of it is not noticed.
MarketingManager::MarketingManager()
    : buttonNameToContainerMap{{N::DAY_BY_DAY_BUTTON, N::DAILY_BONUS_CONTAINER},
                               {N::LEVELS_PASS_BUTTON, N::LEVELS_PASS_CONTAINER},
                               {N::EXCHANGE_CONTAINER_BUTTON, N::EXCHANGE_BONUS_CONTAINER},
                               {N::TRIPS_BUTTON, N::ADVENTURE_CONTAINER},
                               {N::REFERRAL_BONUS_BUTTON, N::FRIENDS_BONUS_CONTANER},
                               {N::SUBSCRIBE_BONUS_BUTTON, N::SUBSCIBE_CONTAINER},
                               {N::LEADERS_BUTTON, N::LEADERS_CONTAINER}},
      buttonNameToUseMap{{N::DAY_BY_DAY_BUTTON, MarketingConfigEnum::IS_USE_DAYLY_BONUS},
                         {N::LEVELS_PASS_BUTTON, MarketingConfigEnum::IS_USE_LEVELS_PASS},
                         {N::EXCHANGE_CONTAINER_BUTTON, MarketingConfigEnum::IS_USE_ECHANGE},
                         {N::TRIPS_BUTTON, AdventureManager::isUseTrips()},
                         {N::REFERRAL_BONUS_BUTTON, MarketingConfigEnum::IS_USE_REFERRAL},
                         {N::SUBSCRIBE_BONUS_BUTTON, MarketingConfigEnum::IS_USE_SUBSCRIBE},
                         {N::LEADERS_BUTTON, MarketingConfigEnum::IS_USE_LEADERS}} {}

void MarketingManager::OnCreated() {
    marketingMenuButtonsContainer = gameObject().FindBelow(CONTAINER_NAME);
    bonusDisplayButton = FindButtonBelow(gameObject(), N::BONUS_DISPLAY_BUTTON);
    hideMarketingMenuButton = FindButtonBelow(gameObject(), N::HIDE_MARKETING_MENU_BUTTON);
    const Ref<MarketingManager> self(this);
    if (bonusDisplayButton)
        bonusDisplayButton->AddListener([self] {
            if (self) self->TogleDisplayMarkenugMenu();
        });
    if (hideMarketingMenuButton)
        hideMarketingMenuButton->AddListener([self] {
            if (self) self->HideMarketingMenu();
        });
    // A second manager removes its own object without setting isOwner; OnDestroyed checks that
    // flag before it touches the sounds or Instance, which belong to the first.
    if (Instance && Instance.get() != this) {
        SceneManager::Instance().Destroy(gameObject());
        return;
    }
    Instance = this;
    isOwner = true;
}

void MarketingManager::OnStart() {
    // Trips show and hide the menu column around a running plan.
    if (AdventureManager* trips = AdventureManager::Instance.get()) {
        const Ref<MarketingManager> self(this);
        trips->displayMarketingButtonsMenu = [self](bool isShow, bool isImmediateHide) {
            if (self) self->DisplayMarketingButtonsMenu(isShow, isImmediateHide);
        };
    }
    InitListeners();
    InitAndHideSlideContainers();
    DisplayMarketingButtonsMenu(false, true);
}

void MarketingManager::OnLateFrame() {
    // The pause panel lies under this overlay: the bonus button steps aside while the game is paused.
    if (!bonusDisplayButton) return;
    // isBonusButtonShown holds what was asked for and the pause only masks it, so the button
    // returns by itself when the pause ends. SetActive is called on a change, not on each frame.
    const bool shown = isBonusButtonShown && !PauseController::IsGamePaused();
    if (bonusDisplayButton->gameObject().activeSelf() != shown)
        bonusDisplayButton->gameObject().SetActive(shown);
}

void MarketingManager::OnDestroyed() {
    UnsubscribeListeners();
    if (!isOwner) return;
    // Leaving the scene with the menu open must not leave the next scene silent.
    if (isDisplayMarketingButtons) PauseSounds(false);
    if (Instance.get() == this) Instance.reset();
}

void MarketingManager::InitListeners() {
    for (const auto& [name, isUsed] : buttonNameToUseMap) {
        GameObject* o = gameObject().FindBelow(name);
        if (!o) continue;
        if (!isUsed) {
            // An unused button gets no listener, and RestyleButtons later skips it because it is
            // inactive.
            o->SetActive(false);
            continue;
        }
        auto* button = o->GetComponent<Button>();
        if (!button) {
            DebugSystem::Instance().Error("Button component/GO not found on " + name);
            continue;
        }
        const Ref<MarketingManager> self(this);
        std::function<void()> action = [self, buttonName = name] {
            if (self) self->DisplayContainerByButtonNameAndHideOtherContainers(buttonName, false);
        };
        button->AddListener(action);
        buttonListeners.emplace_back(button, std::move(action));
    }
}

void MarketingManager::InitAndHideSlideContainers() {
    for (const auto& [buttonName, containerName] : buttonNameToContainerMap) {
        GameObject* o = gameObject().FindBelow(containerName);
        if (!o) {
            DebugSystem::Instance().Error("Container " + containerName + " not found");
            continue;
        }
        auto* effect = o->GetComponent<UISlideEffectView>();
        if (!effect) {
            DebugSystem::Instance().Error("UISlideEffectView component not found on " + containerName);
            continue;
        }
        // A container without a slide effect does not get here, so its button ends in the error
        // branch of the display method. Entries keep the table's order, and GetDisplayContaner
        // returns the first open one.
        slideContainers.emplace_back(containerName, effect);
        o->SetActive(false);
    }
}

void MarketingManager::UnsubscribeListeners() {
    for (auto& [button, action] : buttonListeners)
        if (button) button->RemoveAllListeners();
    buttonListeners.clear();
    if (bonusDisplayButton) bonusDisplayButton->RemoveAllListeners();
    if (hideMarketingMenuButton) hideMarketingMenuButton->RemoveAllListeners();
}

// Opens or closes the column and pauses or resumes the sounds with it. A request that matches the
// column's active state returns early, leaving flag and sounds alone. A column without a slide
// effect is left as it is, even when no sliding was asked for.
void MarketingManager::DisplayMarketingButtonsMenu(bool isShow, bool isImmediateHide) {
    GameObject* column = marketingMenuButtonsContainer.get();
    if (!column || isShow == column->activeSelf()) return;
    auto* effect = column->GetComponent<UISlideEffectView>();
    if (!effect) {
        DebugSystem::Instance().Error(
            "DisplayMarketingButtonsMenu  component UISlideEffectView for mainButtonContainer not found");
        return;
    }
    isDisplayMarketingButtons = isShow;
    PauseSounds(isShow);
    if (isShow)
        column->SetActive(true);
    else if (isImmediateHide)
        column->SetActive(false);
    else
        effect->OnDisableRequest();
}

void MarketingManager::TogleDisplayMarkenugMenu() {
    // The button is hidden while paused; a click that still arrives (a scripted one) is not the player's.
    if (PauseController::IsGamePaused()) return;
    const GameObject* column = marketingMenuButtonsContainer.get();
    // Read before the call below, which may change the column's state; the value also decides
    // whether the click is counted as an opening. A missing column counts as closed.
    const bool show = !column || !column->activeSelf();
    DisplayMarketingButtonsMenu(show, false);
    MakeHideRequestForAllNotHiddenContainers();
    ResetButtonStyles();
    PlayClick();
    if (show)
        if (auto* stats = GameStatsSystem::Instance.get())
            stats->SaveStartAction(GameStatsSystem::ACTION_CLICKED_BONUS_BUTTON, "");
}

void MarketingManager::HideMarketingMenu() {
    DisplayMarketingButtonsMenu(false, false);
    MakeHideRequestForAllNotHiddenContainers();
    ResetButtonStyles();
    PlayClick();
}

// DisplayLeadersBoard closes the column, which clears isDisplayMarketingButtons; that is how its
// board gets past the closing done here.
void MarketingManager::CloseForPause() {
    // Only the menu itself goes: a leaderboard opened by the game over stays for after the pause.
    if (!isDisplayMarketingButtons) return;
    DisplayMarketingButtonsMenu(false, true);
    HideAllContainers();
    ResetButtonStyles();
}

// Acts as a toggle. With the daily bonus open, a click on the levels button sends the daily
// container OnDisableRequest and activates the levels container; a second click on the levels
// button closes that one as well. Both lookups come first, so an unknown button or an unregistered
// container returns before anything changes.
void MarketingManager::DisplayContainerByButtonNameAndHideOtherContainers(const std::string& buttonName,
                                                                          bool isUseViceVersa) {
    (void)isUseViceVersa;
    DebugSystem::Instance().Log(
        "DisplayContainerByButtonNameAndHideOtherContainers buttonName: " + buttonName + " ");
    const auto row = std::find_if(buttonNameToContainerMap.begin(), buttonNameToContainerMap.end(),
                                  [&](const auto& r) { return r.first == buttonName; });
    if (row == buttonNameToContainerMap.end()) {
        DebugSystem::Instance().Error("DisplayContainerByButtonNameAndHideOtherContainers   buttonName = " +
                                      buttonName + " not exist. For  buttonNameToContainerMap");
        return;
    }
    const std::string& target = row->second;
    const auto registered = std::find_if(slideContainers.begin(), slideContainers.end(),
                                         [&](const auto& r) { return r.first == target && r.second; });
    if (registered == slideContainers.end()) {
        DebugSystem::Instance().Error(
            "DisplayContainerByButtonNameAndHideOtherContainers   containerName = " + target +
            " not exist. For  buttonName:" + buttonName);
        return;
    }
    // Code can ask for a container while the column is hidden, as DisplayLeadersBoard does; the
    // column is then opened along with it.
    if (marketingMenuButtonsContainer && !marketingMenuButtonsContainer->activeSelf())
        DisplayMarketingButtonsMenu(true, false);
    for (auto& [name, effect] : slideContainers) {
        if (!effect) continue;
        // Openness is tested before the name, so a target that is already open closes here instead
        // of being activated again.
        if (IsOpen(effect.get())) {
            effect->OnDisableRequest();
        } else if (name == target) {
            MakeBigButtonByName(buttonName);
            effect->gameObject().SetActive(true);
        }
    }
    // True when the click closed the target: the highlight given at opening no longer applies.
    if (!IsOpen(registered->second.get())) ResetButtonStyles();
    PlayClick();
}

void MarketingManager::DisplayLeadersBoard(LeaderMode mode) {
    // The display call below toggles, so without this return a second request would close the
    // board that is already open.
    if (GetDisplayContaner() == N::LEADERS_CONTAINER) return;
    DebugSystem::Instance().Log(std::string("DisplayLeadersBoard: mode") + LeaderModeName(mode));
    auto* leaders = gameObject().GetComponent<LeadersManager>();
    // This call may open a hidden column along with the board, so the column is closed after it
    // and not before. The board is then left without the column and the bonus button.
    DisplayContainerByButtonNameAndHideOtherContainers(N::LEADERS_BUTTON, false);
    HideBonusButton();
    DisplayMarketingButtonsMenu(false, true);
    if (leaders)
        leaders->DisplayLeadersBoard(mode);
    else
        DebugSystem::Instance().Error("DisplayLeadersBoard LeadersManager not found on " + gameObject().name);
}

// Closing for a pause goes through makeHide, while the menu's own buttons use OnDisableRequest.
void MarketingManager::HideAllContainers() {
    for (auto& [name, effect] : slideContainers)
        if (IsOpen(effect.get())) effect->makeHide();
}

void MarketingManager::MakeHideRequestForAllNotHiddenContainers() {
    for (auto& [name, effect] : slideContainers)
        if (IsOpen(effect.get())) effect->OnDisableRequest();
}

std::string MarketingManager::GetDisplayContaner() const {
    for (const auto& [name, effect] : slideContainers)
        if (IsOpen(effect.get())) return name;
    return "";
}

bool MarketingManager::GetIsDisplayContaner() const {
    return !GetDisplayContaner().empty();
}

void MarketingManager::MakeBigButtonByName(const std::string& activeButtonName) {
    RestyleButtons(activeButtonName);
}

void MarketingManager::ResetButtonStyles() {
    RestyleButtons("");
}

// Starts a routine for each active menu button, so the one enlarged before shrinks while the named
// one grows.
void MarketingManager::RestyleButtons(const std::string& activeButtonName) {
    for (const auto& [name, container] : buttonNameToContainerMap) {
        GameObject* o = gameObject().FindBelow(name);
        // A button that is not in use stays hidden and keeps its style.
        if (!o || !o->activeSelf()) continue;
        if (auto* button = o->GetComponent<Button>())
            StartRoutine(AnimateButtonScale(button, name == activeButtonName));
    }
}

Routine MarketingManager::AnimateButtonScale(Ref<Button> button, bool isActive) {
    if (!button) co_return;
    if (auto* label = button->gameObject().GetComponentInChildren<TextLabel>(true))
        label->color = isActive ? MarketingConfigEnum::MENU_BUTTON_ACTIVE_COLOR
                                : MarketingConfigEnum::MENU_BUTTON_NON_ACTIVE_COLOR;
    const float s = isActive ? ACTIVE_BUTTON_SCALE : 1.0f;
    const Vec3 target{s, s, s};
    for (float elapsed = 0; elapsed < BUTTON_SCALE_SECONDS; elapsed += Time::deltaTime()) {
        // The button can be destroyed while the routine waits for the next frame, so the Ref is
        // tested again on each pass.
        if (!button) co_return;
        const float t = std::clamp(elapsed / BUTTON_SCALE_SECONDS, 0.0f, 1.0f);
        Transform& tr = button->transform();
        const Vec3 current = tr.localScale();
        // Each frame covers the share t of the gap that is left, not of the whole way: at t of 0,
        // 0.25, 0.5 and 0.75 the gap falls to 1, 0.75, 0.375 and about 0.09 of its start.
        // Beginning from the current scale lets a half-finished change continue without a jump.
        tr.SetLocalScale(current + (target - current) * t);
        co_await NextFrame{};
    }
    // The loop ends before t reaches 1, so the remaining gap is closed here.
    if (button) button->transform().SetLocalScale(target);
}

// The flag is cleared along with the object, since OnLateFrame would otherwise switch the button
// on again.
void MarketingManager::HideBonusButton() {
    isBonusButtonShown = false;
    if (bonusDisplayButton) bonusDisplayButton->gameObject().SetActive(false);
}

// During a pause this just records the wish; OnLateFrame shows the button once the pause is over.
void MarketingManager::DisplayBonusButton() {
    isBonusButtonShown = true;
    if (bonusDisplayButton && !PauseController::IsGamePaused())
        bonusDisplayButton->gameObject().SetActive(true);
}
