#include "gameplay/FrizzeView.h"

#include "gameplay/GameManager.h"
#include "persistence/ProgressSystem.h"
#include "platform/Animator.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "presentation/AudioClipsEnum.h"
#include "presentation/AudioSystem.h"

namespace {
const auto reg = ComponentType<FrizzeView>("FrizzeView")
                     .Field("tagColission", &FrizzeView::tagColission)
                     .Field("freezeDuration", &FrizzeView::freezeDuration);
}

const char* FrizzeView::FrozenTrigger() {
    return ProgressSystem::Instance().Level.Get() == 13 ? "ToFrozen" : "ToBurn";
}

void FrizzeView::OnStart() {
    isFrozen = false;
    // By registered name, so the props do not depend on the player's headers.
    for (const auto& c : gameObject().components())
        if (c->typeName() == "PlayerController") playerMovement = c.get();
    animator = gameObject().GetComponent<Animator>();
}

void FrizzeView::OnFrame() {
    if (isFrozen && animator) animator->SetTrigger(FrozenTrigger());
}

void FrizzeView::OnContactBegin(const Collision2D& collision) {
    if (!collision.other || !collision.other->CompareTag(tagColission) || isFrozen) return;
    StartRoutine(Freeze(this));
}

Routine FrizzeView::Freeze(FrizzeView* self) {
    self->isFrozen = true;
    if (self->playerMovement) self->playerMovement->SetEnabled(false);
    if (self->animator) self->animator->SetTrigger(FrozenTrigger());
    if (auto* audio = AudioSystem::Instance.get()) audio->PlaySFX(AudioClipsEnum::FROZEN_SFX);
    co_await Seconds{self->freezeDuration};
    if (self->playerMovement) self->playerMovement->SetEnabled(true);
    if (auto* manager = GameManager::Instance.get()) manager->HidePlayerVfx();
    self->isFrozen = false;
    if (self->animator) self->animator->SetTrigger("ToIdle");
}
