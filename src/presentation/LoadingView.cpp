#include "presentation/LoadingView.h"

#include "foundation/SceneSystem.h"
#include "foundation/ScenesEnum.h"
#include "platform/ComponentRegistry.h"

#include <string>

namespace {
const auto reg = ComponentType<LoadingView>("LoadingView");
}

void LoadingView::OnStart() {
    StartRoutine(GoToMenu(this));
}

Routine LoadingView::GoToMenu(LoadingView*) {
    co_await Seconds{LOADING_SECONDS};
    SceneSystem::Instance().SetScene(std::string(ScenesEnum::MAIN_MENU_SCENE));
}
