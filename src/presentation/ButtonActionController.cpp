/*
 * Routes clicks on a scene's buttons to member functions chosen by the clicked object's name. A
 * single observer registered on the scene receives the clicks, drops names outside the fixed list,
 * and hands the rest to RunAction, which plays the sound and looks the handler up in a table. The
 * handlers change the scene, open a page, ask for confirmation or act on the running game,
 * fetching the managers they need at the moment of the click. Leaving the game is the one action
 * spread over time: it greys out the buttons, waits and then exits, and destroying the controller
 * undoes the greying.
 */
#include "presentation/ButtonActionController.h"

#include "foundation/ApiEndPoints.h"
#include "foundation/DebugSystem.h"
#include "foundation/SceneSystem.h"
#include "foundation/ScenesEnum.h"
#include "gameplay/GameManager.h"
#include "gameplay/PlayerController.h"
#include "persistence/ProgressSystem.h"
#include "persistence/SaveSystem.h"
#include "platform/Application.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/PointerHandler.h"
#include "platform/Scene.h"
#include "platform/SceneManager.h"
#include "platform/Toast.h"
#include "presentation/AudioClipsEnum.h"
#include "presentation/AudioSystem.h"
#include "presentation/ModalDialogManager.h"
#include "presentation/ProgressController.h"
#include "presentation/SettingsController.h"
#include "server_api/GameStatsSystem.h"

#include <algorithm>
#include <map>

namespace {
const auto reg = ComponentType<ButtonActionController>("ButtonActionController");

using Handler = void (ButtonActionController::*)(GameObject&);
using C = ButtonActionController;

// Each key must be spelled exactly as RunAction builds it, "On" + object name + "Click". The two
// touch-screen names have no entry here, so RunAction ends without a handler for them. A new
// button needs both an entry here and its name in buttonNames, since the observer filters by that
// list first.
const std::map<std::string, Handler, std::less<>>& Handlers() {
    static const std::map<std::string, Handler, std::less<>> table = {
        {"OnMenuButtonClick", &C::OnMenuButtonClick},
        {"OnPlayButtonClick", &C::OnPlayButtonClick},
        {"OnSettingsButtonClick", &C::OnSettingsButtonClick},
        {"OnShareButtonClick", &C::OnShareButtonClick},
        {"OnShareToSiteButtonClick", &C::OnShareToSiteButtonClick},
        {"OnResetButtonClick", &C::OnResetButtonClick},
        {"OnExitButtonClick", &C::OnExitButtonClick},
        {"OnVisitOurSiteButtonClick", &C::OnVisitOurSiteButtonClick},
        {"OnStartButtonClick", &C::OnStartButtonClick},
        {"OnCoinIconClick", &C::OnCoinIconClick},
        {"OnSuperWeaponIconClick", &C::OnSuperWeaponIconClick},
        {"OnBonusButtonClick", &C::OnBonusButtonClick},
        {"OnEnemyShapesButtonClick", &C::OnEnemyShapesButtonClick},
        {"OnTermsOfServiceLinkClick", &C::OnTermsOfServiceLinkClick},
        {"OnPrivacyPolicyLinkClick", &C::OnPrivacyPolicyLinkClick},
        {"OnPlayAgainButtonClick", &C::OnPlayAgainButtonClick},
    };
    return table;
}

void PlayMenuMusic() {
    if (AudioSystem* audio = AudioSystem::Instance.get()) audio->PlayMusic(AudioClipsEnum::MENU_MUSIC);
}

void ReportMissing(const std::string& what) {
    DebugSystem::Instance().Error(what + " not found");
}

// Receives the answer to the reset dialog; a refusal leaves everything untouched. The store is
// cleared before the volume is initialised and the sliders are set, so both of those steps run
// after the old values are gone.
void ResetAllData(bool confirmed) {
    if (!confirmed) return;
    DebugSystem::Instance().Log("User pressed RemoveAccount OK");
    SaveSystem::Instance().ClearAll();
    if (AudioSystem* audio = AudioSystem::Instance.get()) audio->InitVolume();
    // The reset can be confirmed on a screen without volume sliders.
    if (SettingsController* settings = SettingsController::Instance.get())
        settings->SetVolumeSlidersFromSettings();
    Toast::Show(ButtonActionController::RESET_DONE_MESSAGE, 3, "Info");
}

// A pointer handler beside the button's own, such as the HUD's touch handler.
bool HasOwnPointerHandler(const GameObject& object) {
    // Button components are left out of the test, so an object whose sole pointer handler is its
    // Button counts as having none.
    return std::any_of(object.components().begin(), object.components().end(), [](const auto& c) {
        return dynamic_cast<const IPointerHandler*>(c.get()) && !dynamic_cast<const Button*>(c.get());
    });
}

// Every object of the scene with that name, shown or hidden.
std::vector<GameObject*> AllNamed(const Scene& scene, std::string_view name) {
    // The matches are gathered before the caller works on them, so adding components does not
    // happen during the walk over the scene's objects. The pointers are not owning and are meant
    // for immediate use.
    std::vector<GameObject*> out;
    for (const auto& o : scene.objects())
        if (!o->IsDestroying() && o->name == name) out.push_back(o.get());
    return out;
}
} // namespace

bool ButtonActionController::IsTouchScreenButton(std::string_view name) {
    return std::find(touchScreenButtonNames.begin(), touchScreenButtonNames.end(), name) !=
           touchScreenButtonNames.end();
}

bool ButtonActionController::IsWiredButton(std::string_view name) {
    return std::find(buttonNames.begin(), buttonNames.end(), name) != buttonNames.end();
}

// Clicks are observed from creation on, before OnStart runs.
void ButtonActionController::OnCreated() {
    InitListener();
}

void ButtonActionController::OnStart() {
    // Objects made after this one in the scene file are there now.
    AddTouchScreenHandlers();
}

void ButtonActionController::InitListener() {
    // Kept so that OnDestroyed can take the observer off the same scene it was put on; null means
    // nothing was wired.
    wiredScene = gameObject().scene();
    if (!wiredScene) return;
    // The observer holds a Ref and tests it at each click before it touches the controller.
    const Ref<ButtonActionController> self(this);
    Button::ObserveClicks(*wiredScene, this, [self](Button& button) {
        if (!self || !IsWiredButton(button.gameObject().name)) return;
        const Ref<GameObject> target(&button.gameObject());
        self->RunAction(target->name, *target);
    });
    AddTouchScreenHandlers();
}

// Runs once from InitListener and again from OnStart. The second pass catches buttons that were
// not there yet, and the check for an existing pointer handler decides which objects are passed
// over.
void ButtonActionController::AddTouchScreenHandlers() {
    if (!wiredScene) return;
    for (std::string_view name : touchScreenButtonNames)
        for (GameObject* object : AllNamed(*wiredScene, name)) {
            // The HUD's touch buttons bring their handler; a second one would press them twice.
            if (!object->GetComponent<Button>() || HasOwnPointerHandler(*object)) continue;
            // The handler type is asked for by name. If it is not registered, no other button
            // could get it either, so the method returns after one warning instead of repeating it
            // for each button.
            if (!ComponentRegistry::Instance().Find("TouchScreenButtonHandler")) {
                DebugSystem::Instance().Warning("TouchScreenButtonHandler not found for " +
                                                std::string(name));
                return;
            }
            object->AddComponentByName("TouchScreenButtonHandler");
        }
}

// For an object named "ResetButton" this plays the click sound and calls OnResetButtonClick. For
// "JumpTouchButton" it stays silent and finds no entry, so nothing further happens here. The sound
// comes before the handler, which may go on to change the scene.
void ButtonActionController::RunAction(const std::string& name, GameObject& button) {
    if (!IsTouchScreenButton(name))
        if (AudioSystem* audio = AudioSystem::Instance.get()) audio->PlaySFX(AudioClipsEnum::CLICK_SFX);
    const auto it = Handlers().find("On" + name + "Click");
    if (it == Handlers().end()) return;
    (this->*(it->second))(button);
}

void ButtonActionController::OnDestroyed() {
    // The observer was registered under this pointer and is removed by the same one. Routines are
    // stopped next, so a pending exit does not go on without its controller, and DropExit then
    // gives the greyed-out buttons back.
    if (wiredScene) Button::StopObservingClicks(*wiredScene, this);
    wiredScene = nullptr;
    StopAllRoutines();
    DropExit();
}

// Scenes entered through here get the menu music. The play buttons go through GameManager instead,
// so they do not start it from this class.
void ButtonActionController::GoToScene(const char* sceneName) {
    PlayMenuMusic();
    SceneSystem::Instance().SetScene(std::string(sceneName));
}

void ButtonActionController::OpenPage(const char* url) {
    Application::OpenURL(url);
}

void ButtonActionController::OnMenuButtonClick(GameObject&) {
    BaseProgress& score = ProgressSystem::Instance().Score;
    // A finished score starts over on the way to the menu, while an unfinished one is kept: with a
    // maximum of 100, a score of 100 becomes 0 and 99 stays 99. This happens before the quit
    // action is recorded.
    if (score.Get() >= score.GetMaxProgress()) score.Set(0);
    if (GameStatsSystem* stats = GameStatsSystem::Instance.get())
        stats->SaveStartAction(GameStatsSystem::ACTION_QUIT, "");
    GoToScene(ScenesEnum::MAIN_MENU_SCENE);
}

void ButtonActionController::OnPlayButtonClick(GameObject&) {
    // The level manager decides which scene belongs to the saved progress.
    GameManager* manager = GameManager::Instance.get();
    // Without the manager the player stays on the current screen and the error log tells why.
    if (!manager) {
        ReportMissing("GameManager");
        return;
    }
    manager->SetSceneByLevel(false);
}

void ButtonActionController::OnPlayAgainButtonClick(GameObject& button) {
    // The level's scene loads anew; its start brings fresh lives after a game over.
    OnPlayButtonClick(button);
}

void ButtonActionController::OnSettingsButtonClick(GameObject&) {
    GoToScene(ScenesEnum::SETTINGS_SCENE);
}

void ButtonActionController::OnShareButtonClick(GameObject&) {
    GoToScene(ScenesEnum::SHARE_SCENE);
}

void ButtonActionController::OnShareToSiteButtonClick(GameObject&) {
    // The share form belongs to the results controller on this screen's button object.
    auto* progress = gameObject().GetComponent<ProgressController>();
    if (!progress) {
        ReportMissing("ProgressController");
        return;
    }
    progress->ShareToSite();
}

void ButtonActionController::OnResetButtonClick(GameObject&) {
    // The dialog must sit on the same object as this controller. Nothing is erased by the click
    // itself; ResetAllData does that once it is called with true.
    auto* dialog = gameObject().GetComponent<ModalDialogManager>();
    if (!dialog) {
        DebugSystem::Instance().Error("ModalDialogController not found");
        return;
    }
    dialog->Show(RESET_MESSAGE, ResetAllData);
}

void ButtonActionController::OnExitButtonClick(GameObject&) {
    // The exit runs as a routine, so the click returns at once and the wait does not block the
    // frame.
    StartRoutine(AppExitRoutine(this));
}

void ButtonActionController::ShowExiting() {
    exiting = true;
    // Nothing can be started any more: every button of the screen greys out, and a message stays up
    // for the whole wait.
    if (wiredScene)
        for (const auto& o : wiredScene->objects())
            for (Button* button : o->GetComponents<Button>())
                if (button->interactable) {
                    // Buttons that were already disabled are not recorded, so DropExit cannot
                    // switch on something that was off before the exit began.
                    button->interactable = false;
                    disabledForExit.emplace_back(button);
                }
    // One second longer than the wait (5 + 1 = 6), so the message does not vanish before the game
    // closes.
    Toast::Show(EXIT_MESSAGE, EXIT_DELAY_SECONDS + 1, "Info");
}

void ButtonActionController::DropExit() {
    // Without a started exit there is nothing to undo, and clearing the flag makes a second call
    // harmless.
    if (!exiting) return;
    // Buttons that outlive the controller work again.
    exiting = false;
    // Some buttons may have been destroyed in the meantime, so each Ref is tested first.
    for (const Ref<Button>& button : disabledForExit)
        if (button) button->interactable = true;
    disabledForExit.clear();
}

// The raw self pointer is used before the wait and not after it, so the last step does not depend
// on the controller.
Routine ButtonActionController::AppExitRoutine(ButtonActionController* self) {
    if (AudioSystem* audio = AudioSystem::Instance.get()) audio->StopAllSounds();
    self->ShowExiting();
    co_await Seconds{EXIT_DELAY_SECONDS};
    SceneSystem::Instance().AppExit();
}

void ButtonActionController::OnVisitOurSiteButtonClick(GameObject&) {
    OpenPage(ApiEndPoints::HOME_PAGE_SITE_URL);
}

void ButtonActionController::OnStartButtonClick(GameObject&) {
    GameManager* manager = GameManager::Instance.get();
    if (!manager) {
        ReportMissing("GameManager");
        return;
    }
    manager->GameLevelStart();
}

// The coin icon has no action of its own; the click sound comes from RunAction.
void ButtonActionController::OnCoinIconClick(GameObject&) {}

void ButtonActionController::OnSuperWeaponIconClick(GameObject&) {
    // The supply is checked before the player is looked up, so an empty one gives the toast even
    // where no player exists.
    if (ProgressSystem::Instance().SuperWeapon.IsZero()) {
        Toast::Show("Super Weapon is out", 3, "Info");
        return;
    }
    if (auto* player = PlayerController::Instance.get()) {
        player->currentWeaponId = 2;
        player->Fire();
        return;
    }
    ReportMissing("PlayerController");
}

void ButtonActionController::OnBonusButtonClick(GameObject&) {
    GoToScene(ScenesEnum::BONUS_SCENE);
}

void ButtonActionController::OnEnemyShapesButtonClick(GameObject&) {
    GoToScene(ScenesEnum::ENEMY_SHAPES_SCENE);
}

void ButtonActionController::OnTermsOfServiceLinkClick(GameObject&) {
    OpenPage(ApiEndPoints::TERMS_OF_SERVICE_SITE_URL);
}

void ButtonActionController::OnPrivacyPolicyLinkClick(GameObject&) {
    OpenPage(ApiEndPoints::PRIVACY_POLICY_SITE_URL);
}
