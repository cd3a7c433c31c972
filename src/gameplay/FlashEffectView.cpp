/*
 * Blinks a sprite when the player is within 5 units of this object. OnStart finds the sprite and
 * hides it; OnFrame checks the distance and calls TriggerFlash, which shows it and schedules two
 * calls, one to hide it and one to allow the next flash.
 */
#include "gameplay/FlashEffectView.h"

#include "foundation/DebugSystem.h"
#include "foundation/SceneObjectNamesEnum.h"
#include "gameplay/GameplayLinks.h"
#include "gameplay/HazardSupport.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/SceneManager.h"
#include "platform/SpriteRenderer.h"

namespace {
const auto reg =
    ComponentType<FlashEffectView>("FlashEffectView").Field("cooldownTime", &FlashEffectView::cooldownTime);
} // namespace

void FlashEffectView::OnStart() {
    player = HazardSupport::FindPlayer();
    GameObject* flash = SceneManager::Instance().Find(ObjectNamesEnum::LIGHT_FLASH, true);
    spriteRenderer = flash ? flash->GetComponent<SpriteRenderer>() : nullptr;
    if (!spriteRenderer) {
        DebugSystem::Instance().Error(std::string("FlashEffectView needs a \"") +
                                      ObjectNamesEnum::LIGHT_FLASH + "\" object with a sprite in the scene");
        return;
    }
    spriteRenderer->SetEnabled(false);
}

void FlashEffectView::OnFrame() {
    if (GameplayLinks::IsDisplayMarketingButtons()) return;
    if (!player || !spriteRenderer || isOnCooldown) return;
    if (HazardSupport::DistanceXY(player->transform.position(), transform().position()) < TRIGGER_DISTANCE)
        TriggerFlash();
}

void FlashEffectView::TriggerFlash() {
    if (spriteRenderer) spriteRenderer->SetEnabled(true);
    ScheduleCall("RemoveFlash", FLASH_DURATION, [this] { RemoveFlash(); });
    isOnCooldown = true;
    // Both delays count from the same moment: by default the sprite is hidden at 0.2 seconds and a
    // new flash may start at 2, so a player who stays near sees one about every 2 seconds.
    ScheduleCall("ResetCooldown", cooldownTime, [this] { ResetCooldown(); });
}

void FlashEffectView::RemoveFlash() {
    if (spriteRenderer) spriteRenderer->SetEnabled(false);
}

void FlashEffectView::ResetCooldown() {
    isOnCooldown = false;
}
