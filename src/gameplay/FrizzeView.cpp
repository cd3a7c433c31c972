/*
 * Holds a frozen state for freezeDuration seconds after contact with an object of the chosen tag.
 * OnContactBegin starts the Freeze routine, and isFrozen links it to OnFrame, which keeps setting
 * the animation trigger until the routine clears the flag.
 */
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
    animator = gameObject().GetComponent<Animator>();
}

void FrizzeView::OnFrame() {
    if (isFrozen && animator) animator->SetTrigger(FrozenTrigger());
}

void FrizzeView::OnContactBegin(const Collision2D& collision) {
    // Contacts while frozen are ignored, so they neither restart nor lengthen the wait.
    if (!collision.other || !collision.other->CompareTag(tagColission) || isFrozen) return;
    StartRoutine(Freeze(this));
}

Routine FrizzeView::Freeze(FrizzeView* self) {
    self->isFrozen = true;
    if (self->animator) self->animator->SetTrigger(FrozenTrigger());
    if (auto* audio = AudioSystem::Instance.get()) audio->PlaySFX(AudioClipsEnum::FROZEN_SFX);
    co_await Seconds{self->freezeDuration};
    if (auto* manager = GameManager::Instance.get()) manager->HidePlayerVfx();
    // Cleared before ToIdle is set, so that OnFrame stops asking for the frozen animation.
    self->isFrozen = false;
    if (self->animator) self->animator->SetTrigger("ToIdle");
}
