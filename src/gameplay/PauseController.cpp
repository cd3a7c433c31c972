/*
 * Switches the scene between playing and paused, with SetPause as the one place where the state
 * changes. Buttons, keys, a lost pad and a lost window focus all end up there, and it updates
 * panels, sounds, time scale, keyboard capture and the button tint together. OnStart has to find
 * the panel and all three buttons first, because CanPause holds back the per-frame input and the
 * focus handling until then. A single Instance owns the keyboard capture and gives it back when
 * destroyed.
 */
#include "gameplay/PauseController.h"

#include "foundation/DebugSystem.h"
#include "foundation/KeyboardConfigSystem.h"
#include "foundation/SceneObjectNamesEnum.h"
#include "gameplay/GameplayLinks.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Gamepad.h"
#include "platform/Input.h"
#include "platform/KeyboardNavigation.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"
#include "platform/UIImage.h"
#include "presentation/AudioClipsEnum.h"
#include "presentation/AudioSystem.h"
#include "server_api/GameStatsSystem.h"

namespace {
const auto reg = ComponentType<PauseController>("PauseController");

void PlayClick() {
    if (auto* audio = AudioSystem::Instance.get()) audio->PlaySFX(AudioClipsEnum::CLICK_SFX);
}

// The panel's buttons sit on a panel that starts hidden, so they are looked up among inactive
// objects, on the panel first: other HUD panels may have a "MenuButton" of their own.
Button* FindButton(const char* name, GameObject* panel = nullptr) {
    // The scene-wide search runs when no panel is given or the panel has no object of that name.
    // An object found without a Button gives null and is not searched past.
    GameObject* o = panel ? panel->FindBelow(name) : nullptr;
    if (!o) o = SceneManager::Instance().Find(name, true);
    return o ? o->GetComponent<Button>() : nullptr;
}
} // namespace

void PauseController::OnCreated() {
    // A second controller destroys its own object before it becomes owner, so its OnDestroyed
    // leaves the capture and the time scale of the first one alone.
    if (Instance && Instance.get() != this) {
        SceneManager::Instance().Destroy(gameObject());
        return;
    }
    Instance = this;
    isOwner = true;
    KeyboardConfigSystem::EnableCaptureAllKeyboardInput();
}

void PauseController::OnStart() {
    pausePanel = SceneManager::Instance().Find(ObjectNamesEnum::PAUSE_PANEL, true);
    if (!pausePanel) {
        DebugSystem::Instance().Log("Pause panel not exist");
        return;
    }
    WireButtons();
    // Hidden even when the wiring failed, so the panel does not stay on screen with dead buttons.
    pausePanel->SetActive(false);
}

void PauseController::WireButtons() {
    Button* pause = FindButton(ObjectNamesEnum::PAUSE_BUTTON);
    Button* menu = FindButton(ObjectNamesEnum::MENU_BUTTON, pausePanel.get());
    Button* resume = FindButton(ObjectNamesEnum::RESUME_PAUSE_BUTTON, pausePanel.get());
    // All or nothing: if one button is missing, pauseButton stays null, CanPause is false, and
    // keys and focus loss do not pause either.
    if (!pause || !menu || !resume) {
        DebugSystem::Instance().Log("Pause buttons not exist");
        return;
    }
    pauseButton = pause;
    // The listeners hold a Ref and test it on each click, so a click after this controller is gone
    // does nothing.
    const Ref<PauseController> self(this);
    pause->AddListener([self] {
        if (self) self->PauseHandler();
    });
    menu->AddListener([self] {
        if (self) self->MenuHandler();
    });
    resume->AddListener([self] {
        if (self) self->ResumePauseHandler();
    });
}

void PauseController::OnFrame() {
    if (!CanPause()) return;
    // A pad pulled out mid-play stops the game, as leaving the window does.
    if (Gamepad::disconnectedThisFrame() && !isPaused) {
        // Returning here keeps a pause press in the same frame from toggling the pause straight
        // off again.
        SetPause(true);
        return;
    }
    // B only closes a pause that is showing; during play it does not open one.
    const bool padBack = isPaused && Gamepad::GetButtonDown(PadButton::B);
    if (KeyboardConfigSystem::ActionDown(GameAction::Pause) || padBack) PauseHandler();
}

void PauseController::OnDestroyed() {
    if (!isOwner) return;
    KeyboardConfigSystem::DisableCaptureAllKeyboardInput();
    // A scene left while paused must not start the next one frozen.
    if (isPaused) Time::setTimeScale(1);
    if (Instance.get() == this) Instance.reset();
}

void PauseController::PauseHandler() {
    PlayClick();
    TogglePause();
}

void PauseController::ResumePauseHandler() {
    // Sets the state rather than toggling it, so a repeated call cannot pause again. The click
    // starts once the sounds have been resumed.
    SetPause(false);
    PlayClick();
}

void PauseController::MenuHandler() {
    // Leaving the pause first restores the time scale, sounds and covered panels before the quit
    // is recorded.
    SetPause(false);
    if (auto* stats = GameStatsSystem::Instance.get())
        stats->SaveStartAction(GameStatsSystem::ACTION_QUIT, "");
}

void PauseController::TogglePause() {
    SetPause(!isPaused);
}

void PauseController::SetPause(bool value) {
    if (value) GameplayLinks::CloseRewardsMenuForPause();
    isPaused = value;
    // Runs before the pause panel is shown, with isPaused already set, so the other panels are
    // gone by the time it appears.
    CoverPanels(isPaused);
    if (pausePanel) pausePanel->SetActive(isPaused);
    if (auto* audio = AudioSystem::Instance.get()) audio->SetPauseAnySounds(isPaused);
    Time::setTimeScale(isPaused ? 0.0f : 1.0f);
    // Keyboard capture is held only during play and is released while the pause panel is up.
    if (isPaused)
        KeyboardConfigSystem::DisableCaptureAllKeyboardInput();
    else
        KeyboardConfigSystem::EnableCaptureAllKeyboardInput();
    if (pauseButton)
        if (auto* image = pauseButton->gameObject().GetComponent<UIImage>()) {
            const float c = isPaused ? PAUSED_TINT : 1.0f;
            image->color = {c, c, c, 1};
        }
}

void PauseController::CoverPanels(bool paused) {
    if (paused) {
        std::vector<GameObject*> panels;
        for (const auto& o : SceneManager::Instance().active().objects()) {
            if (!o->activeInHierarchy() || o->IsDestroying() || !o->GetComponent<KeyboardNavigation>())
                continue;
            // Neither the pause panel's own children nor the objects that contain it may be
            // hidden, as hiding a parent would hide the pause panel too.
            const bool related = pausePanel && (o->transform.IsChildOf(&pausePanel->transform) ||
                                                pausePanel->transform.IsChildOf(&o->transform));
            if (!related) panels.push_back(o.get());
        }
        // The panels are gathered before the first is switched off, because hiding a parent would
        // make a nested panel read as inactive and drop out of the list.
        for (GameObject* panel : panels) {
            panel->SetActive(false);
            coveredPanels.emplace_back(panel);
        }
        return;
    }
    // Only panels that this pause hid come back; those that were already inactive were not
    // recorded. A panel destroyed meanwhile is skipped.
    for (const Ref<GameObject>& panel : coveredPanels)
        if (panel) panel->SetActive(true);
    coveredPanels.clear();
}

bool PauseController::IsGamePaused() {
    const PauseController* pause = Instance.get();
    return pause && pause->isPaused;
}

void PauseController::OnApplicationFocus(bool focused) {
    PauseController* pause = Instance.get();
    // Without its wired buttons the player could never resume, so such a scene is not paused.
    if (focused || !pause || pause->isPaused || !pause->CanPause()) return;
    pause->SetPause(true);
}
