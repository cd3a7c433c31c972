/*
 * Lets the player end the level by touching the chest once no flashes remain. A touch asks
 * GameManager for the count and either shows the remaining number on the alert or opens the chest
 * and schedules GoToNextLevel. After that, isOpened makes further touches do nothing.
 */
#include "gameplay/ChestController.h"

#include "foundation/DebugSystem.h"
#include "foundation/SceneObjectNamesEnum.h"
#include "gameplay/GameManager.h"
#include "platform/Animator.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/SceneManager.h"
#include "platform/TextLabel.h"
#include "presentation/AudioClipsEnum.h"
#include "presentation/AudioSystem.h"

namespace {
const auto reg = ComponentType<ChestController>("ChestController");
}

void ChestController::OnStart() {
    animator = gameObject().GetComponent<Animator>();
    chestAlert = SceneManager::Instance().Find(ObjectNamesEnum::CHEST_ALERT, true);
    if (chestAlert) chestAlert->SetActive(false);
}

void ChestController::OnOverlapBegin(GameObject& other) {
    if (!other.CompareTag(TagsEnum::PLAYER) || isOpened) return;
    GameManager* manager = GameManager::Instance.get();
    // Without a GameManager the count is 0, so the chest opens on the first touch.
    const int remain = manager ? manager->GetCurrentFlashes() : 0;
    if (remain <= 0) {
        if (chestAlert) chestAlert->SetActive(false);
        if (animator) animator->SetTrigger("ToOpening");
        if (manager) manager->ShowPlayerVfx();
        isOpened = true;
        if (auto* audio = AudioSystem::Instance.get()) {
            audio->StopMusic();
            audio->PlaySFX(AudioClipsEnum::WIN_LEVEL_SFX);
        }
        ScheduleCall("GoToNextLevel", GO_TO_NEXT_LEVEL_DELAY, [this] { GoToNextLevel(); });
        return;
    }
    if (!chestAlert) return;
    chestAlert->SetActive(true);
    if (auto* label = chestAlert->GetComponentInChildren<TextLabel>(true)) {
        std::string text = REMAIN_TEXT;
        // The 3 is the length of "{0}": with 4 left the label reads "Remain 4 flashes. Collect
        // all." REMAIN_TEXT must keep that mark, or find returns npos and replace throws.
        text.replace(text.find("{0}"), 3, std::to_string(remain));
        label->text = text;
    }
}

// Runs after the delay, so the chest and the manager are looked up afresh; with no tagged chest it
// logs an error and asks for no scene change.
void ChestController::GoToNextLevel() {
    if (!SceneManager::Instance().FindWithTag(TagsEnum::CHEST)) {
        DebugSystem::Instance().Error("GoToNextLevel Chest not found");
        return;
    }
    if (GameManager* manager = GameManager::Instance.get()) {
        manager->NeedPassSuperBoss();
        manager->SetSceneByLevel(false);
    }
}
