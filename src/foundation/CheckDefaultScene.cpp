/*
 * Registers the component and its isCheck field by name; once created, it asks SceneSystem for the
 * check unless isCheck is false.
 */
#include "foundation/CheckDefaultScene.h"

#include "foundation/SceneSystem.h"
#include "platform/ComponentRegistry.h"

namespace {
const auto reg =
    ComponentType<CheckDefaultScene>("CheckDefaultScene").Field("isCheck", &CheckDefaultScene::isCheck);
}

void CheckDefaultScene::OnCreated() {
    if (isCheck) SceneSystem::Instance().CheckDefaultScene();
}
