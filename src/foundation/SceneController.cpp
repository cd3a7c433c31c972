/*
 * Registers a component by name whose start event runs the default-scene check of SceneSystem.
 */
#include "foundation/SceneController.h"

#include "foundation/SceneSystem.h"
#include "platform/ComponentRegistry.h"

namespace {
const auto reg = ComponentType<SceneController>("SceneController");
}

void SceneController::OnStart() {
    SceneSystem::Instance().CheckDefaultScene();
}
