/*
 * Runs the daily bonus panel: an eight-day cycle of rewards, picked by a streak that grows with
 * each accepted bonus. Two saved values, the time of the last accept and the streak, decide
 * everything shown; the panel is filled again from them whenever it is enabled. Both accept
 * buttons lead to ApplyBonus, which grants the day's rows, reports them, saves the two values and
 * then disables the buttons. OnCreated connects the buttons and the panel, and OnDestroyed
 * disconnects them.
 */
#include "rewards/DailyBonusManager.h"

#include "ads/AdsManager.h"
#include "foundation/ApiEndPoints.h"
#include "foundation/DebugSystem.h"
#include "foundation/ProgressCurrenciesEnum.h"
#include "foundation/SceneObjectNamesEnum.h"
#include "persistence/ProgressSystem.h"
#include "persistence/SaveSystem.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/SceneManager.h"
#include "platform/TextLabel.h"
#include "presentation/AudioClipsEnum.h"
#include "presentation/AudioSystem.h"
#include "presentation/PulsateSceneObjectView.h"
#include "presentation/UISlideEffectView.h"
#include "rewards/BonusReportHost.h"
#include "rewards/PanelObjects.h"
#include "server_api/GameStatsSystem.h"

#include <chrono>

namespace {
const auto reg = ComponentType<DailyBonusManager>("DailyBonusManager");

using Names = BonusPanelNamesEnum;

// Maps a streak day to 1 to 8: day 8 stays 8, day 9 becomes 1 and day 11 becomes 3. Subtracting
// one first is what keeps day 8 from turning into 0. A streak day of 0 gives 0, which is no day of
// the cycle.
int32_t CycleDay(int32_t streakDay) {
    return ((streakDay - 1) % 8) + 1;
}

void PlayCure() {
    if (auto* audio = AudioSystem::Instance.get()) audio->PlaySFX(AudioClipsEnum::CURE_SFX);
}

// Calls f once for each table row of the day, in table order, so one day can grant several
// currencies.
template <class F>
void ForRowsOf(DailyBonusManager::DayEnum day, F&& f) {
    for (const auto& row : DailyBonusManager::DAILY_BONUSES)
        if (row.day == day) f(row);
}
} // namespace

int64_t DailyBonusManager::Now() {
    // A clock that has been set replaces the system time; it must return seconds since the epoch
    // too, because its values are saved and compared later.
    if (clock) return clock();
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Connects the objects step by step and stops at the first missing one, leaving the rest
// unconnected. The exit button and popup come first, so they work without the panel. The panel's
// callback is set last, so the panel is filled only when both accept buttons were found.
void DailyBonusManager::OnCreated() {
    SceneManager& scenes = SceneManager::Instance();
    const Ref<DailyBonusManager> self(this);
    if (GameObject* exit = scenes.Find(Names::EXIT_BUTTON, true))
        if (auto* button = exit->GetComponent<Button>()) {
            exitButton = button;
            button->AddListener([self] {
                if (self) self->OnExitButtonClick();
            });
        }
    popupMessage = scenes.Find(Names::POPUP_MESSAGE, true);

    GameObject* panel = scenes.Find(CONTAINER_NAME, true);
    UISlideEffectView* effect = panel ? panel->GetComponent<UISlideEffectView>() : nullptr;
    if (!effect) return;
    container = panel;
    slide = effect;

    GameObject* accept = PanelObjects::Find(*panel, Names::ACCEPT_BONUS_BUTTON);
    if (!accept || !accept->GetComponent<Button>()) {
        DebugSystem::Instance().Error("DailyBonusManager AcceptBonusButton not found!");
        return;
    }
    acceptButton = accept->GetComponent<Button>();
    acceptButton->AddListener([self] {
        if (self) self->OnAcceptClick();
    });
    GameObject* withAds = PanelObjects::Find(*panel, Names::ACCEPT_WITH_ADS_BUTTON);
    if (!withAds || !withAds->GetComponent<Button>()) {
        DebugSystem::Instance().Error("DailyBonusManager AcceptWithAdsButton not found!");
        return;
    }
    // The doubled bonus is offered: it asks for a rewarded ad and grants twice the table's amounts
    // whether or not an ad could be shown (with ads switched off none ever is).
    acceptWithAdsButton = withAds->GetComponent<Button>();
    acceptWithAdsButton->AddListener([self] {
        if (self) self->OnAcceptWithAdsClick();
    });
    effect->OnEnablePromise = [self] {
        if (self) self->FillDailyBonusCanvasFromDailyBonuses();
    };
    // The panel may already be showing when this component comes to life with it.
    if (panel->activeInHierarchy()) FillDailyBonusCanvasFromDailyBonuses();
}

void DailyBonusManager::OnStart() {
    if (popupMessage) popupMessage->SetActive(false);
}

// The buttons and the slide effect are separate objects, so their callbacks are removed here;
// those not found are skipped.
void DailyBonusManager::OnDestroyed() {
    for (Button* button : {exitButton.get(), acceptButton.get(), acceptWithAdsButton.get()})
        if (button) button->RemoveAllListeners();
    if (slide) slide->OnEnablePromise = nullptr;
    StopAllRoutines();
    CancelAllCalls();
}

// Measures from the moment of the last accept, not from midnight, and opens again exactly when
// SECONDS_IN_DAY have passed. A stored time of zero or less counts as never accepted.
bool DailyBonusManager::IsAvailable() {
    const int64_t last = SaveSystem::Instance().LoadData<int64_t>(SaveSystem::LAST_ACCEPT_TIME_KEY, 0);
    return last <= 0 || Now() - last >= SECONDS_IN_DAY;
}

// The day the panel is about: the next one while a bonus waits, otherwise the one just accepted.
// With a stored streak of 3 and a bonus waiting it gives 4; accepting stores 4 and ends the wait,
// so it still gives 4.
int32_t DailyBonusManager::GetCurrentStreakDay() {
    const int32_t streak = SaveSystem::Instance().LoadData<int32_t>(SaveSystem::LOGIN_STREAK_KEY, 0);
    return streak + (IsAvailable() ? 1 : 0);
}

DailyBonusManager::DayEnum DailyBonusManager::DayToEnum(int32_t day) {
    return static_cast<DayEnum>(CycleDay(day));
}

DailyBonusManager::DayEnum DailyBonusManager::GetNextDayInLoop(DayEnum currentDay) {
    const int32_t next = static_cast<int32_t>(currentDay) + 1;
    // Day 8 leads back to Day1, and so does a value outside the cycle.
    return next >= 1 && next <= 8 ? static_cast<DayEnum>(next) : DayEnum::Day1;
}

// Puts the rows on lines of their own, separated by commas; a currency without a known name shows
// just its amount.
std::string DailyBonusManager::MakeBonusDetails(DayEnum day) {
    std::string text;
    ForRowsOf(day, [&](const DailyBonus& row) {
        if (!text.empty()) text += ",\n";
        text += std::to_string(row.amount) + " " +
                std::string(ProgressCurrenciesEnum::NameOf(row.progressTypeId).value_or(""));
    });
    return text;
}

// Rebuilds the whole panel from the saved values. A missing cell or badge is logged and only that
// day is skipped, so the others are still filled in.
void DailyBonusManager::FillDailyBonusCanvasFromDailyBonuses() {
    if (!container) return;
    const int32_t streakDay = GetCurrentStreakDay();
    if (GameObject* today = PanelObjects::Find(*container, Names::TODAY_DAY))
        PanelObjects::SetLabel(*today, "Day " + std::to_string(streakDay));
    DebugSystem::Instance().Log(" FillDailyBonusCanvasFromDailyBonuses loginStreak " +
                                std::to_string(streakDay) + " ");
    const int32_t cycleDay = CycleDay(streakDay);
    for (DayEnum day : DAYS) {
        const int32_t d = static_cast<int32_t>(day);
        GameObject* cell = PanelObjects::Find(*container, Names::DAY_CELL_PREFIX + std::to_string(d));
        if (!cell) {
            DebugSystem::Instance().Error("DayCell" + std::to_string(d) + " not found!");
            continue;
        }
        GameObject* vCoin = PanelObjects::Find(*cell, Names::V_COIN);
        GameObject* sCoin = PanelObjects::Find(*cell, Names::S_COIN);
        GameObject* lockBg = PanelObjects::Find(*cell, Names::LOCK_BG);
        if (!vCoin || !sCoin || !lockBg) {
            DebugSystem::Instance().Error("vCoin or sCoin or lockBg for day " + std::to_string(d) +
                                          " not found!");
            continue;
        }
        // Cells keep their state between openings, so everything is switched off before the rows
        // turn on what applies today.
        vCoin->SetActive(false);
        sCoin->SetActive(false);
        lockBg->SetActive(false);
        ForRowsOf(day, [&](const DailyBonus& row) {
            GameObject* badge = row.progressTypeId == ProgressCurrenciesEnum::SOFT_CURRENCY  ? vCoin
                                : row.progressTypeId == ProgressCurrenciesEnum::SUPER_WEAPON ? sCoin
                                                                                             : nullptr;
            // Only two currencies have a badge; a row of another kind shows nothing in the cell
            // but is still granted by ApplyBonus.
            if (!badge) return;
            badge->SetActive(true);
            PanelObjects::SetLabel(*badge, "+" + std::to_string(row.amount));
        });
        // Covers the days still to come: on streak day 11 the cycle day is 3, so cells 4 to 8 are
        // locked and 1 to 3 are open.
        if (cycleDay < d) lockBg->SetActive(true);
    }
    UpdateDayNumbers();
    DisplayAcceptButton();
}

void DailyBonusManager::UpdateDayNumbers() {
    if (!container) return;
    // The number of days in the completed cycles. Streak day 8 gives 0 and labels 1 to 8; day 9
    // gives 8 and labels 9 to 16.
    const int32_t base = ((GetCurrentStreakDay() - 1) / 8) * 8;
    for (DayEnum day : DAYS) {
        const int32_t d = static_cast<int32_t>(day);
        if (GameObject* label = PanelObjects::Find(*container, Names::DAY_PREFIX + std::to_string(d)))
            PanelObjects::SetLabel(*label, std::to_string(base + d) + " Day");
    }
}

void DailyBonusManager::SetPulsing(Button& button, bool on) {
    if (auto* pulse = button.gameObject().GetComponent<PulsateSceneObjectView>()) pulse->SetEnabled(on);
}

// Both buttons follow the same availability, so accepting through one closes the other as well.
void DailyBonusManager::DisplayAcceptButton() {
    const bool available = IsAvailable();
    if (acceptButton) {
        acceptButton->interactable = available;
        SetPulsing(*acceptButton, available);
        PanelObjects::SetLabel(acceptButton->gameObject(), available ? "Accept" : "Accepted");
    }
    if (acceptWithAdsButton) {
        acceptWithAdsButton->interactable = available;
        SetPulsing(*acceptWithAdsButton, available);
        PanelObjects::SetLabel(acceptWithAdsButton->gameObject(), "2x");
    }
}

void DailyBonusManager::ApplyBonus(int32_t multiplier) {
    // Must be read before the saves below: once the accept time is stored the bonus no longer
    // counts as waiting, and this would return the old streak.
    const int32_t streakDay = GetCurrentStreakDay();
    ForRowsOf(DayToEnum(streakDay), [&](const DailyBonus& row) {
        // The multiplied amount is both granted and reported, so the two agree: a row of 50 with a
        // multiplier of 2 gives 100 in each.
        const int32_t amount = row.amount * multiplier;
        ProgressSystem::Instance().incProgressByType(row.progressTypeId, amount);
        BonusReportHost::Post({{"from_progress_type_id", ""},
                               {"from_progress_amount", ""},
                               {"to_progress_type_id", std::to_string(row.progressTypeId)},
                               {"to_progress_amount", std::to_string(amount)},
                               {"exchange_code", EARNED_EXCHANGE_CODE},
                               {"multiplier", std::to_string(multiplier)},
                               {"note", "streakDay " + std::to_string(streakDay)}},
                              ApiEndPoints::PROGRESS_EARNED_API_URL);
    });
    SaveSystem::Instance().SaveData<int64_t>(SaveSystem::LAST_ACCEPT_TIME_KEY, Now());
    SaveSystem::Instance().SaveData<int32_t>(SaveSystem::LOGIN_STREAK_KEY, streakDay);
    // Disables both buttons right after saving, which is what keeps another click from granting
    // the same day again.
    DisplayAcceptButton();
    if (auto* stats = GameStatsSystem::Instance.get())
        stats->SaveStartAction(GameStatsSystem::ACTION_DAILY_BONUS,
                               "muliplier:" + std::to_string(multiplier) +
                                   ", streakDays:" + std::to_string(streakDay));
}

void DailyBonusManager::OnAcceptClick() {
    ApplyBonus(1);
    PlayCure();
}

void DailyBonusManager::OnAcceptWithAdsClick() {
    if (auto* ads = AdsManager::Instance.get()) ads->rewardedAdManager->ShowRewardedAd();
    ApplyBonus(2);
    PlayCure();
}

void DailyBonusManager::OnExitButtonClick() {
    ShowTomorrowBonus();
}

// Starts from the stored streak, so it names the day after the last accepted one. With 4 stored
// that is day 5, and with 8 stored it wraps to day 1.
void DailyBonusManager::ShowTomorrowBonus() {
    const int32_t streak = SaveSystem::Instance().LoadData<int32_t>(SaveSystem::LOGIN_STREAK_KEY, 0);
    const auto next = static_cast<DayEnum>((streak % 8) + 1);
    ShowPopup("Tomorrow's bonus \n" + MakeBonusDetails(next));
}

void DailyBonusManager::ShowPopup(const std::string& message) {
    // The popup is optional; without it the message is dropped.
    if (!popupMessage) return;
    popupMessage->SetActive(true);
    if (GameObject* text = PanelObjects::Find(*popupMessage, Names::POPUP_TEXT))
        PanelObjects::SetLabel(*text, message);
}
