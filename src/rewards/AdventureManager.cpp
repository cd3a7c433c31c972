/*
 * Turns the editor's trip list into cells carrying two flags, chosen and passed, from which the
 * colours, checkpoints, remaining count and total time are derived. Button clicks and reached
 * checkpoints change those flags; the count and time are then recalculated, stored in
 * ProgressSystem, and read back from there by RefreshLabels to make the texts. OnFrame runs the
 * timer and OnLateFrame alone shows or hides the countdown once the plan is set up. A plan ends in
 * Finish, reached either from the last checkpoint or from the timer. The list must be built before
 * the listeners are added, because they hold indices into it.
 */
#include "rewards/AdventureManager.h"

#include "foundation/DebugSystem.h"
#include "foundation/EventsEnum.h"
#include "foundation/EventsSystem.h"
#include "gameplay/GameManager.h"
#include "gameplay/GameplayLinks.h"
#include "gameplay/PauseController.h"
#include "persistence/ProgressSystem.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/SceneManager.h"
#include "platform/TextLabel.h"
#include "platform/Time.h"
#include "platform/Toast.h"
#include "platform/UIImage.h"
#include "presentation/AudioClipsEnum.h"
#include "presentation/AudioSystem.h"
#include "presentation/UISlideEffectView.h"
#include "server_api/GameStatsSystem.h"

#include <cmath>

namespace {
// The names in quotes are the keys the editor data uses. The key "adventureList" fills
// adventureConfig, the raw JSON, and not the vector called adventureList, which BuildAdventureList
// makes from it.
const auto reg = ComponentType<AdventureManager>("AdventureManager")
                     .Field("collisionVFX", &AdventureManager::collisionVFX)
                     .Field("adventureList", &AdventureManager::adventureConfig)
                     .Field("unSelectedColor", &AdventureManager::unSelectedColor)
                     .Field("selectedColor", &AdventureManager::selectedColor);

constexpr const char* INFO_ICON = "Info";

void PlaySound(const char* clip) {
    if (auto* audio = AudioSystem::Instance.get()) audio->PlaySFX(clip);
}

// Gives null for a missing parent as well as a missing child, so callers can chain lookups and
// test just the final result.
GameObject* Child(GameObject* parent, const char* name) {
    if (!parent) return nullptr;
    Transform* t = parent->transform.Find(name);
    return t ? &t->gameObject() : nullptr;
}

// Does nothing when the child or its label is absent, which makes every text in a cell or panel
// optional.
void SetLabel(GameObject* parent, const char* name, const std::string& text) {
    if (GameObject* o = Child(parent, name))
        if (auto* label = o->GetComponent<TextLabel>()) label->text = text;
}

void Show(const Ref<GameObject>& o, bool show) {
    if (o) o->SetActive(show);
}

void Paint(const AdventureManager::AdventureCell& cell, const Color& color) {
    if (!cell.cellGO) return;
    if (auto* image = cell.cellGO->GetComponent<UIImage>()) image->color = color;
}

std::string Quoted(const std::string& name) {
    return "\"" + name + "\"";
}

// "1:05" for 65 seconds.
std::string Clock(int32_t seconds) {
    // A long frame can carry the timer well past the total, which makes the seconds left negative;
    // the clock then shows 0:00.
    const int32_t s = seconds < 0 ? 0 : seconds;
    const std::string rest = std::to_string(s % 60);
    return std::to_string(s / 60) + ":" + (rest.size() < 2 ? "0" + rest : rest);
}
} // namespace

// The first instance becomes the owner. A later one destroys itself with isOwner still false, so
// its OnStart and OnDestroyed leave the shared buttons and the Instance alone. The plan stays
// disabled until OnStart has found its objects.
void AdventureManager::OnCreated() {
    if (Instance && Instance.get() != this) {
        SceneManager::Instance().Destroy(gameObject());
        return;
    }
    Instance = this;
    isOwner = true;
    isEnabledFollowTripPlan = false;
}

void AdventureManager::OnStart() {
    if (!isOwner) return;
    adventureContainer = SceneManager::Instance().Find(CONTAINER_NAME, true);
    countdown = SceneManager::Instance().Find(COUNTDOWN_NAME, true);
    if (countdown) {
        countdownLabel = countdown->GetComponent<TextLabel>();
        countdown->SetActive(false);
    }
    // Has to come before InitListener, which walks the finished list, and before the switched-off
    // branch, which needs the checkpoints in order to hide them.
    BuildAdventureList();
    if (!isUseTrips()) {
        // Switched off: the level shows none of the checkpoints and no countdown.
        for (const AdventureCell& cell : adventureList)
            Show(cell.checkpointGO, false);
        RefreshLabels();
        return;
    }
    InitListener();
    // Nothing else opens the feature, so a build with trips starts with an empty plan ready.
    isEnabledFollowTripPlan = true;
    // ResetTrips clears the flags but does not touch the checkpoint objects; the display call
    // after it hides them, reading the flags just cleared.
    ResetTrips(true);
    DisplayChosenAdventuresTableAndCheckpointsOnTerrain();
    CalcAndDisplayCurrentAdventureCountAndTime();
    if (adventureContainer)
        if (auto* slide = adventureContainer->GetComponent<UISlideEffectView>()) {
            const Ref<AdventureManager> self(this);
            // The panel runs this when it is enabled, so the buttons match the state of the plan
            // however the panel was opened. OnDestroyed takes the callback away again.
            slide->OnEnablePromise = [self] {
                if (self) self->RefreshPlanButtons();
            };
        }
}

// Makes one cell for each usable entry and skips the others with an error in the log. Every cell
// that gets into the list had both its panel cell and its checkpoint when it was built. A config
// that is not an array leaves the list empty.
void AdventureManager::BuildAdventureList() {
    adventureList.clear();
    if (!adventureConfig.is_array()) return;
    SceneManager& scenes = SceneManager::Instance();
    for (const nlohmann::json& entry : adventureConfig) {
        if (!entry.is_object()) {
            DebugSystem::Instance().Error("AdventureManager: a trip must be an object: " + entry.dump());
            continue;
        }
        AdventureCell cell;
        // The defaults stand in for missing keys only, not for values of another type.
        cell.name = entry.value("name", "");
        cell.time = entry.value("time", 0);
        cell.cellGO = scenes.Find(entry.value("cell", ""), true);
        cell.checkpointGO = scenes.Find(entry.value("checkpoint", ""), true);
        if (!cell.cellGO || !cell.checkpointGO) {
            DebugSystem::Instance().Error("AdventureManager: the cell or checkpoint of trip " +
                                          Quoted(cell.name) + " not found");
            // A trip without a checkpoint could never be completed, so its cell is hidden and the
            // player cannot choose it.
            if (cell.cellGO) cell.cellGO->SetActive(false);
            continue;
        }
        // The flag and the tick may be missing: Show skips a null object, so the trip still works
        // without them.
        cell.cellFlagGO = Child(cell.cellGO.get(), CELL_FLAG_NAME);
        cell.checkboxGO = Child(cell.cellGO.get(), CELL_TICK_NAME);
        SetLabel(cell.cellGO.get(), CELL_NAME_LABEL, cell.name);
        SetLabel(cell.cellGO.get(), CELL_TIME_LABEL, std::to_string(cell.time) + " s");
        adventureList.push_back(std::move(cell));
    }
}

void AdventureManager::OnFrame() {
    // The count drops to zero when the last trip is passed, which freezes the timer although
    // isAventureStarted stays true until the plan is reset.
    if (!isEnabledFollowTripPlan || totalAdventuresCount <= 0 || !isAventureStarted) return;
    timer += Time::deltaTime();
    // Whole seconds left, with the fraction cut off: a total of 65 and a timer of 0.4 leave 64.6,
    // stored as 64. The labels are rebuilt only when this number changes, not on every frame.
    const auto left = static_cast<int32_t>(std::trunc(static_cast<float>(totalAdventuresTime) - timer));
    TimeProgress& time = ProgressSystem::Instance().Time;
    if (left != time.Get()) {
        time.Set(left);
        RefreshLabels();
    }
    // The comparison is strict, so the plan runs on while the timer merely equals the total.
    if (timer > static_cast<float>(totalAdventuresTime)) FinalCheckAdventure();
}

// Takes back the callbacks given to buttons and panel, which are separate objects and may outlive
// the manager. Instance is cleared only if it still points here.
void AdventureManager::OnDestroyed() {
    if (!isOwner) return;
    for (AdventureCell& cell : adventureList)
        if (cell.cellGO)
            if (auto* button = cell.cellGO->GetComponent<Button>()) button->RemoveAllListeners();
    for (const Ref<Button>& button : {startAdventureButton, reStartAdventureButton, hideAdventureButton})
        if (button) button->RemoveAllListeners();
    if (isEnabledFollowTripPlan) {
        CancelAllCalls();
        StopAllRoutines();
    }
    if (adventureContainer)
        if (auto* slide = adventureContainer->GetComponent<UISlideEffectView>())
            slide->OnEnablePromise = nullptr;
    if (Instance.get() == this) Instance.reset();
}

void AdventureManager::InitListener() {
    // Adding the listeners twice would make one click toggle a trip on and straight off again.
    if (isSubscribedEvents) return;
    isSubscribedEvents = true;
    const Ref<AdventureManager> self(this);
    for (size_t i = 0; i < adventureList.size(); ++i) {
        GameObject* cellGO = adventureList[i].cellGO.get();
        auto* button = cellGO ? cellGO->GetComponent<Button>() : nullptr;
        auto* image = cellGO ? cellGO->GetComponent<UIImage>() : nullptr;
        if (!button || !image) continue;
        const Ref<UIImage> imageRef(image);
        // The listener keeps the index and not a pointer to the cell, since a pointer would dangle
        // if the vector moved its elements. The bounds check covers a list that has become
        // shorter.
        button->AddListener([self, i, imageRef] {
            if (self && i < self->adventureList.size())
                self->ToggleAdventureAction(self->adventureList[i], imageRef.get());
        });
    }
    auto findButton = [](const char* name) -> Button* {
        GameObject* o = SceneManager::Instance().Find(name, true);
        return o ? o->GetComponent<Button>() : nullptr;
    };
    startAdventureButton = findButton(START_BUTTON_NAME);
    reStartAdventureButton = findButton(RESTART_BUTTON_NAME);
    hideAdventureButton = findButton(HIDE_BUTTON_NAME);
    if (startAdventureButton)
        startAdventureButton->AddListener([self] {
            if (self) self->StartTripAction();
        });
    else
        DebugSystem::Instance().Error("startAdventureButton not inited");
    if (reStartAdventureButton)
        reStartAdventureButton->AddListener([self] {
            if (self) self->ReStartTripAction();
        });
    if (hideAdventureButton)
        hideAdventureButton->AddListener([self] {
            if (self) self->HideAdventuresMenuContainer(false);
        });
}

void AdventureManager::ShowAdventuresMenuContainer() {
    if (!isEnabledFollowTripPlan || !adventureContainer) return;
    PlaySound(AudioClipsEnum::CLICK_SFX);
    adventureContainer->SetActive(true);
    RefreshPlanButtons();
    if (displayMarketingButtonsMenu) displayMarketingButtonsMenu(true, false);
}

// The immediate way switches the panel off silently; the other plays the click and lets the slide
// effect finish the hiding. Without that effect the panel stays open and only a log line is
// written.
void AdventureManager::HideAdventuresMenuContainer(bool isImmediately) {
    if (!isEnabledFollowTripPlan || !adventureContainer) return;
    if (isImmediately) {
        adventureContainer->SetActive(false);
        return;
    }
    PlaySound(AudioClipsEnum::CLICK_SFX);
    if (auto* slide = adventureContainer->GetComponent<UISlideEffectView>())
        slide->OnDisableRequest();
    else
        DebugSystem::Instance().Log(
            "HideAdventuresMenuContainer component uiSlideEffectView for adventureContainer not found");
}

// Start and hide are never offered together: before a plan runs the player can start it, and
// afterwards can only close the panel or reset.
void AdventureManager::RefreshPlanButtons() {
    if (startAdventureButton) startAdventureButton->gameObject().SetActive(!isAventureStarted);
    if (hideAdventureButton) hideAdventureButton->gameObject().SetActive(isAventureStarted);
    RefreshLabels();
}

void AdventureManager::ToggleAdventureAction(AdventureCell& adventure, UIImage* image) {
    // A started plan is fixed, because its checkpoints are already placed and its total time is
    // already counting down.
    if (isAventureStarted) {
        Toast::Show("You've already formed an trips, follow the plan! For new plan - click Reset", 3,
                    INFO_ICON);
        return;
    }
    adventure.isChosenAdventure = !adventure.isChosenAdventure;
    if (image) image->color = adventure.isChosenAdventure ? selectedColor : unSelectedColor;
    Show(adventure.cellFlagGO, adventure.isChosenAdventure);
    PlaySound(AudioClipsEnum::CLICK_SFX);
    CalcAndDisplayCurrentAdventureCountAndTime();
    // Time is written here and not in the calculation before it, because that calculation also
    // runs during a plan, when Time holds the seconds left. Choosing trips of 30 and 45 seconds
    // stores a count of 2 and a time of 75.
    ProgressSystem::Instance().Time.Set(totalAdventuresTime);
    RefreshLabels();
    Toast::Show(adventure.isChosenAdventure ? "Added " + Quoted(adventure.name) + " to the challenge."
                                            : "Canceled " + Quoted(adventure.name) + " from the challenge.",
                4, INFO_ICON);
}

// Shows the chosen checkpoints, closes the panel and reports the start. The timer is not set here:
// it is already zero from the last ResetTrips.
void AdventureManager::StartTripAction() {
    DebugSystem::Instance().Log("StartTrip Clicked");
    PlaySound(AudioClipsEnum::CLICK_SFX);
    isAventureStarted = true;
    resultSecondsLeft = 0;
    DisplayChosenAdventuresTableAndCheckpointsOnTerrain();
    HideAdventuresMenuContainer(true);
    if (displayMarketingButtonsMenu) displayMarketingButtonsMenu(false, false);
    CalcAndDisplayCurrentAdventureCountAndTime();
    // With nothing to count down the plan is switched off until ReStartTripAction enables it
    // again. This must follow the hiding of the panel, which does nothing once the flag is false.
    if (totalAdventuresTime == 0) isEnabledFollowTripPlan = false;
    if (auto* stats = GameStatsSystem::Instance.get()) {
        // The chosen names are attached for this one action and cleared right after it, so that
        // later actions do not carry them.
        stats->SetExtraParams(ToDictionary());
        stats->SaveStartAction(GameStatsSystem::ACTION_START, "");
        stats->ClearExtraParams();
    }
    EventsSystem::Instance().TriggerEvent(EventsEnum::AFTER_ADVENTURE_START);
    RefreshLabels();
}

void AdventureManager::ReStartTripAction() {
    DebugSystem::Instance().Log("ReStartTrip Clicked");
    PlaySound(AudioClipsEnum::CLICK_SFX);
    // Both flags are set before ResetTrips, which refreshes the labels and would otherwise
    // describe a plan still running. Enabling also undoes the switch-off made by starting an empty
    // plan.
    isAventureStarted = false;
    isEnabledFollowTripPlan = true;
    resultSecondsLeft = 0;
    ResetTrips(true);
    DisplayChosenAdventuresTableAndCheckpointsOnTerrain();
    CalcAndDisplayCurrentAdventureCountAndTime();
    RefreshPlanButtons();
    Toast::Show("The trip plan was cancelled.", 3, INFO_ICON);
}

// Moves each matching trip from chosen to passed. Since only chosen trips match, touching the same
// checkpoint again completes nothing twice. The loop does not stop at the first match, so trips
// sharing a checkpoint are completed together.
void AdventureManager::SetPassedAdventure(GameObject* checkpoint) {
    if (!isEnabledFollowTripPlan || !isAventureStarted || totalAdventuresCount <= 0 || !checkpoint) return;
    for (AdventureCell& cell : adventureList) {
        if (cell.checkpointGO.get() != checkpoint || !cell.isChosenAdventure) continue;
        cell.isChosenAdventure = false;
        cell.isPassedAdventure = true;
        Show(cell.checkboxGO, true);
        Show(cell.cellFlagGO, false);
        Paint(cell, unSelectedColor);
        PlaySound(AudioClipsEnum::CURE_SFX);
        Toast::Show("The " + Quoted(cell.name) + " trip is now complete!", 4, INFO_ICON);
        if (!collisionVFX.empty()) {
            if (GameObject* vfx = SceneManager::Instance().Instantiate(
                    collisionVFX, checkpoint->transform.position(), {}, &checkpoint->transform)) {
                vfx->transform.SetLocalScale({3, 3, 3});
                SceneManager::Instance().Destroy(*vfx, 1.0f); // a flash, not a mark left behind
            }
        } else {
            DebugSystem::Instance().Error("collisionVFX not inited");
        }
    }
    CalcAndDisplayCurrentAdventureCountAndTime();
    RefreshLabels();
    // Reached once per plan: after the last trip the count is zero and the guard at the top turns
    // away further checkpoints.
    if (totalAdventuresCount == 0) Finish(true);
}

// Passed trips keep their share of the total time, otherwise the deadline would move closer with
// each success. With trips of 30 and 45 seconds, passing the first leaves the total at 75 and
// lowers the count from 2 to 1.
void AdventureManager::CalcAndDisplayCurrentAdventureCountAndTime() {
    int32_t time = 0;
    int32_t count = 0;
    for (const AdventureCell& cell : adventureList) {
        if (cell.isChosenAdventure || cell.isPassedAdventure) time += cell.time;
        if (cell.isChosenAdventure) ++count;
    }
    totalAdventuresTime = time;
    totalAdventuresCount = count;
    ProgressSystem::Instance().Checkpoint.Set(count);
}

// Clears the choices, timer and stored progress; the argument is ignored. It leaves
// isAventureStarted and the checkpoint objects to the caller.
void AdventureManager::ResetTrips(bool) {
    totalAdventuresCount = 0;
    timer = 0;
    totalAdventuresTime = 0;
    for (AdventureCell& cell : adventureList) {
        cell.isChosenAdventure = false;
        cell.isPassedAdventure = false;
        Paint(cell, unSelectedColor);
        Show(cell.cellFlagGO, false);
        Show(cell.checkboxGO, false);
    }
    ProgressSystem::Instance().Checkpoint.Set(0);
    ProgressSystem::Instance().Time.Set(0);
    RefreshLabels();
}

void AdventureManager::DisplayChosenAdventuresTableAndCheckpointsOnTerrain() {
    for (AdventureCell& cell : adventureList) {
        Paint(cell, cell.isChosenAdventure ? selectedColor : unSelectedColor);
        Show(cell.cellFlagGO, cell.isChosenAdventure);
        Show(cell.checkpointGO, cell.isChosenAdventure);
    }
}

void AdventureManager::FinalCheckAdventure() {
    CalcAndDisplayCurrentAdventureCountAndTime();
    // The result has to be read before ResetTrips, which sets the count to zero and would make
    // every plan look won.
    const bool won = totalAdventuresCount == 0;
    // Cleared before the reset so that its label refresh shows the invitation to choose trips, not
    // a finished plan.
    isAventureStarted = false;
    ResetTrips(true);
    DebugSystem::Instance().Log("!!!FinalCheckAdventure completed");
    Finish(won);
}

// Shared ending for both outcomes. GameManager is told first, then the text and its display time
// are set, and the listeners of OnPlanFinished come last.
void AdventureManager::Finish(bool won) {
    if (auto* manager = GameManager::Instance.get()) won ? manager->OnWin() : manager->OnLose();
    // The countdown gives way to the outcome for a moment, so the player sees how the plan ended.
    countdownText = won ? "ALL TRIPS COMPLETE!" : "TIME IS UP!";
    resultSecondsLeft = RESULT_SECONDS;
    OnPlanFinished.Invoke(won);
}

void AdventureManager::OnLateFrame() {
    if (!countdown) return;
    // The result's time runs down even while a panel or the pause covers the countdown, so an
    // outcome hidden for that long is not shown afterwards.
    if (resultSecondsLeft > 0) resultSecondsLeft -= Time::deltaTime();
    const bool running = isEnabledFollowTripPlan && isAventureStarted && totalAdventuresCount > 0;
    const bool show = (running || resultSecondsLeft > 0) && CountdownHasTheScreen();
    // The object and its text are changed only when they differ from what is wanted, as this runs
    // every frame.
    if (countdown->activeSelf() != show) countdown->SetActive(show);
    if (show && countdownLabel && countdownLabel->text != countdownText) countdownLabel->text = countdownText;
}

// The countdown sits at the top of the screen, where the panels and the pause put their titles: it
// steps aside while any of them shows.
bool AdventureManager::CountdownHasTheScreen() const {
    if (adventureContainer && adventureContainer->activeInHierarchy()) return false;
    if (GameplayLinks::IsDisplayMarketingButtons() || PauseController::IsGamePaused()) return false;
    // Without a GameManager there is no game over to give way to, so the countdown may show.
    const GameManager* manager = GameManager::Instance.get();
    return !manager || !manager->isGameOver;
}

// Keys are counted over the chosen trips only: with the first and third of three chosen, they get
// "0" and "1". Passed trips are no longer chosen and are left out.
JsonDictionary AdventureManager::ToDictionary() const {
    JsonDictionary names;
    int index = 0;
    for (const AdventureCell& cell : adventureList)
        if (cell.isChosenAdventure) names.Set(std::to_string(index++), cell.name);
    return names;
}

void AdventureManager::RefreshLabels() {
    const int32_t count = ProgressSystem::Instance().Checkpoint.Get();
    const int32_t seconds = ProgressSystem::Instance().Time.Get();
    if (adventureContainer) {
        std::string info;
        // The order of the cases matters. With no trips left to reach, a total time of zero tells
        // an empty plan from a completed one, since passed trips still count towards the total.
        if (isAventureStarted && count > 0)
            info = "Plan running: " + std::to_string(count) + " to go, " + Clock(seconds) + " left";
        else if (isAventureStarted && totalAdventuresTime == 0)
            info = "No trip was chosen. Press RESET to choose again.";
        else if (isAventureStarted)
            info = "Plan complete. Press RESET for a new plan.";
        else if (count > 0)
            info = "Chosen: " + std::to_string(count) + " trips, " + Clock(totalAdventuresTime) + " in all";
        else
            info = "Tap the trips to add them to your plan, then START.";
        SetLabel(adventureContainer.get(), PLAN_INFO_LABEL, info);
    }
    // Limited to a running plan so that a later refresh cannot overwrite the outcome text set by
    // Finish.
    if (isAventureStarted && count > 0)
        countdownText = "TRIPS " + std::to_string(count) + "   " + Clock(seconds);
}
