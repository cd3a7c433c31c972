/*
 * Passes a trigger overlap on to AdventureManager, but only for objects tagged as the player;
 * without a manager instance the overlap is ignored.
 */
#include "rewards/AdventureCheckpointView.h"

#include "foundation/SceneObjectNamesEnum.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "rewards/AdventureManager.h"

namespace {
const auto reg = ComponentType<AdventureCheckpointView>("AdventureCheckpointView");
}

void AdventureCheckpointView::OnOverlapBegin(GameObject& other) {
    if (!other.CompareTag(TagsEnum::PLAYER)) return;
    if (auto* manager = AdventureManager::Instance.get()) manager->SetPassedAdventure(&gameObject());
}
