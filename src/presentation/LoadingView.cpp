/*
 * Runs a timed opening screen and then switches to the main menu. The start step looks up the
 * spinning image, starts the music and sets two independent timers: the logo grows after 4
 * seconds, and the scene changes after the display delay, 5.7 seconds by default. The frame step
 * turns the image meanwhile. A delay shorter than the logo's time would ask for the menu before
 * the logo has grown.
 */
#include "presentation/LoadingView.h"

#include "foundation/DebugSystem.h"
#include "foundation/KeyboardConfigSystem.h"
#include "foundation/SceneObjectNamesEnum.h"
#include "foundation/SceneSystem.h"
#include "foundation/ScenesEnum.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"
#include "presentation/AudioClipsEnum.h"
#include "presentation/AudioSystem.h"
#include "presentation/TypewriterEffect.h"

#include <string>

namespace {
const auto reg = ComponentType<LoadingView>("LoadingView").Field("tagline", &LoadingView::tagline);

void PlayMusic(const char* name) {
    if (AudioSystem* audio = AudioSystem::Instance.get()) audio->PlayMusic(name);
}
} // namespace

void LoadingView::OnCreated() {
    KeyboardConfigSystem::DisableCaptureAllKeyboardInput();
}

void LoadingView::OnStart() {
    shapeImage = SceneManager::Instance().Find(ScreenNamesEnum::SHAPE_IMAGE);
    PlayMusic(AudioClipsEnum::INTRO_MUSIC);
    ScheduleCall("ScaleLogo", LOGO_SECONDS, [this] { ScaleLogo(); });
    StartRoutine(GoToMenu(this));
}

void LoadingView::OnFrame() {
    // The image is optional; without it the screen only loses the spin.
    if (!shapeImage) return;
    Vec3 angles = shapeImage->transform.localEulerAngles();
    angles.z += rotationSpeed * Time::deltaTime();
    shapeImage->transform.SetLocalEulerAngles(angles);
}

void LoadingView::ScaleLogo() {
    GameObject* logo = SceneManager::Instance().Find(ScreenNamesEnum::LOGO);
    if (!logo) {
        DebugSystem::Instance().Error("LoadingView: Logo not found");
        return;
    }
    // Multiplies the current scale, so a second call would enlarge the logo again, to 2.25 times
    // its first size.
    logo->transform.SetLocalScale(logo->transform.localScale() * LOGO_SCALE);
    if (tagline.empty()) return;
    // The first object found with a typewriter gets the tagline; if there is none, nothing is
    // typed.
    for (const auto& object : SceneManager::Instance().active().objects())
        if (auto* typewriter = object->GetComponent<TypewriterEffect>()) {
            typewriter->DoTypeTarget(tagline);
            return;
        }
}

Routine LoadingView::GoToMenu(LoadingView* self) {
    co_await Seconds{self->displayDelay};
    // The menu's music starts with the menu, not a beat after it.
    PlayMusic(AudioClipsEnum::MENU_MUSIC);
    SceneSystem::Instance().SetScene(std::string(ScenesEnum::MAIN_MENU_SCENE));
}
