#include "presentation/LoadingView.h"

#include "foundation/SceneSystem.h"
#include "foundation/ScenesEnum.h"
#include "platform/ComponentRegistry.h"
#include "presentation/AudioClipsEnum.h"
#include "presentation/AudioSystem.h"

#include <string>

namespace {
const auto reg = ComponentType<LoadingView>("LoadingView");

void PlayMusic(const char* name) {
    if (AudioSystem* audio = AudioSystem::Instance.get()) audio->PlayMusic(name);
}
} // namespace

void LoadingView::OnStart() {
    PlayMusic(AudioClipsEnum::INTRO_MUSIC);
    StartRoutine(GoToMenu(this));
}

Routine LoadingView::GoToMenu(LoadingView*) {
    co_await Seconds{LOADING_SECONDS};
    // The menu's music starts with the menu, not a beat after it.
    PlayMusic(AudioClipsEnum::MENU_MUSIC);
    SceneSystem::Instance().SetScene(std::string(ScenesEnum::MAIN_MENU_SCENE));
}
