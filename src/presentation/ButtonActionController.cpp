#include "presentation/ButtonActionController.h"

#include "foundation/ApiEndPoints.h"
#include "foundation/DebugSystem.h"
#include "foundation/SceneSystem.h"
#include "foundation/ScenesEnum.h"
#include "gameplay/GameManager.h"
#include "persistence/ProgressSystem.h"
#include "persistence/SaveSystem.h"
#include "platform/Application.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/SceneManager.h"
#include "platform/Toast.h"
#include "presentation/AudioClipsEnum.h"
#include "presentation/AudioSystem.h"
#include "presentation/ModalDialogManager.h"
#include "presentation/SettingsController.h"
#include "server_api/GameStatsSystem.h"

#include <algorithm>
#include <map>

// Pieces of the game that may not be in the build: called when they are there, skipped when not.
#if __has_include("gameplay/PlayerController.h")
#include "gameplay/PlayerController.h"
#define ZV_HAS_PLAYER_CONTROLLER 1
#endif
#if __has_include("presentation/ProgressController.h")
#include "presentation/ProgressController.h"
#define ZV_HAS_PROGRESS_CONTROLLER 1
#endif

namespace {
const auto reg = ComponentType<ButtonActionController>("ButtonActionController");

using Handler = void (ButtonActionController::*)(GameObject&);
using C = ButtonActionController;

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

// The listener wiring attaches; it carries its owner so teardown removes exactly its own.
struct WiredClick {
    const ButtonActionController* owner;
    std::function<void()> action;
    void operator()() const { action(); }
};

void PlayMenuMusic() {
    if (AudioSystem* audio = AudioSystem::Instance.get()) audio->PlayMusic(AudioClipsEnum::MENU_MUSIC);
}

void ReportMissing(const std::string& what) {
    DebugSystem::Instance().Error(what + " not found");
}

void ResetAllData(bool confirmed) {
    if (!confirmed) return;
    DebugSystem::Instance().Log("User pressed RemoveAccount OK");
    SaveSystem::Instance().ClearAll();
    if (AudioSystem* audio = AudioSystem::Instance.get()) audio->InitVolume();
    // The reset can be confirmed on a screen without volume sliders.
    if (SettingsController* settings = SettingsController::Instance.get())
        settings->SetVolumeSlidersFromSettings();
}
} // namespace

bool ButtonActionController::IsTouchScreenButton(std::string_view name) {
    return std::find(touchScreenButtonNames.begin(), touchScreenButtonNames.end(), name) !=
           touchScreenButtonNames.end();
}

void ButtonActionController::OnCreated() {
    InitListener();
}

void ButtonActionController::InitListener() {
    // Hidden panels (pause, game over) are wired too, and one name may sit on several panels.
    std::vector<std::pair<std::string, GameObject*>> named;
    for (std::string_view view : buttonNames)
        for (Scene* scene : {&SceneManager::Instance().active(), &SceneManager::Instance().persistent()})
            for (const auto& o : scene->objects())
                if (!o->isDestroying() && o->name == view) named.emplace_back(std::string(view), o.get());
    for (auto& [name, object] : named) {
        Button* button = object->GetComponent<Button>();
        if (!button) continue;
        Ref<GameObject> target = object;
        std::function<void()> action = [this, name, target] {
            if (target) RunAction(name, *target);
        };
        button->AddListener(WiredClick{this, action});
        buttonActions.emplace_back(button, std::move(action));
        if (!IsTouchScreenButton(name)) continue;
        if (!ComponentRegistry::Instance().Find("TouchScreenButtonHandler")) {
            DebugSystem::Instance().Warning("TouchScreenButtonHandler not found for " + name);
            continue;
        }
        const auto& parts = object->components();
        if (std::none_of(parts.begin(), parts.end(),
                         [](const auto& c) { return c->typeName() == "TouchScreenButtonHandler"; }))
            object->AddComponentByName("TouchScreenButtonHandler");
    }
}

void ButtonActionController::RunAction(const std::string& name, GameObject& button) {
    if (!IsTouchScreenButton(name))
        if (AudioSystem* audio = AudioSystem::Instance.get()) audio->PlaySFX(AudioClipsEnum::CLICK_SFX);
    const auto it = Handlers().find("On" + name + "Click");
    if (it == Handlers().end()) return;
    (this->*(it->second))(button);
}

void ButtonActionController::OnDestroyed() {
    for (auto& [button, action] : buttonActions) {
        if (!button) continue;
        std::erase_if(button->onClick, [this](const std::function<void()>& listener) {
            const auto* wired = listener.target<WiredClick>();
            return wired && wired->owner == this;
        });
    }
    buttonActions.clear();
    StopAllRoutines();
}

void ButtonActionController::GoToScene(const char* sceneName) {
    PlayMenuMusic();
    SceneSystem::Instance().SetScene(std::string(sceneName));
}

void ButtonActionController::OpenPage(const char* url) {
    Application::OpenURL(url);
}

void ButtonActionController::OnMenuButtonClick(GameObject&) {
    BaseProgress& score = ProgressSystem::Instance().Score;
    if (score.Get() >= score.GetMaxProgress()) score.Set(0);
    if (GameStatsSystem* stats = GameStatsSystem::Instance.get())
        stats->SaveStartAction(GameStatsSystem::ACTION_QUIT, "");
    GoToScene(ScenesEnum::MAIN_MENU_SCENE);
}

void ButtonActionController::OnPlayButtonClick(GameObject&) {
    // The level manager decides which scene belongs to the saved progress.
    GameManager* manager = GameManager::Instance.get();
    if (!manager) {
        ReportMissing("GameManager");
        return;
    }
    manager->SetSceneByLevel(false);
}

void ButtonActionController::OnPlayAgainButtonClick(GameObject&) {
    GameManager* manager = GameManager::Instance.get();
    if (!manager) {
        ReportMissing("GameManager");
        return;
    }
    manager->SetSceneByLevel(false);
}

void ButtonActionController::OnSettingsButtonClick(GameObject&) {
    GoToScene(ScenesEnum::SETTINGS_SCENE);
}

void ButtonActionController::OnShareButtonClick(GameObject&) {
    GoToScene(ScenesEnum::SHARE_SCENE);
}

void ButtonActionController::OnShareToSiteButtonClick(GameObject&) {
#ifdef ZV_HAS_PROGRESS_CONTROLLER
    if (auto* progress = gameObject().GetComponent<ProgressController>()) {
        progress->ShareToSite();
        return;
    }
#endif
    ReportMissing("ProgressController");
}

void ButtonActionController::OnResetButtonClick(GameObject&) {
    auto* dialog = gameObject().GetComponent<ModalDialogManager>();
    if (!dialog) {
        DebugSystem::Instance().Error("ModalDialogController not found");
        return;
    }
    dialog->Show(RESET_MESSAGE, ResetAllData);
}

void ButtonActionController::OnExitButtonClick(GameObject&) {
    StartRoutine(AppExitRoutine(this));
}

Routine ButtonActionController::AppExitRoutine(ButtonActionController*) {
    if (AudioSystem* audio = AudioSystem::Instance.get()) audio->StopAllSounds();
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

void ButtonActionController::OnCoinIconClick(GameObject&) {}

void ButtonActionController::OnSuperWeaponIconClick(GameObject&) {
    if (ProgressSystem::Instance().SuperWeapon.IsZero()) {
        Toast::Show("Super Weapon is out", 3, "Info");
        return;
    }
#ifdef ZV_HAS_PLAYER_CONTROLLER
    if (auto* player = PlayerController::Instance.get()) {
        player->currentWeaponId = 2;
        player->Fire();
        return;
    }
#endif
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
