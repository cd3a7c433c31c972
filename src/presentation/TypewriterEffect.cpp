/*
 * Types a text into a label one character at a time while a looped sound plays. DoTypeTarget
 * clears the old text, works out the delay per character, schedules the end of the sound and
 * starts the TypeText routine. The background and text objects stay hidden from creation until
 * typing starts, and ClearTarget or destruction hides them again.
 */
#include "presentation/TypewriterEffect.h"

#include "foundation/SceneObjectNamesEnum.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/SceneManager.h"
#include "platform/TextLabel.h"
#include "presentation/AudioClipsEnum.h"
#include "presentation/AudioSystem.h"

namespace {
const auto reg = ComponentType<TypewriterEffect>("TypewriterEffect")
                     .Field("uiTextName", &TypewriterEffect::uiTextName)
                     .Field("totalDuration", &TypewriterEffect::totalDuration);
}

void TypewriterEffect::OnCreated() {
    auto& scenes = SceneManager::Instance();
    targetBg = scenes.Find(ScreenNamesEnum::TARGET_BG, true);
    targetText = scenes.Find(ScreenNamesEnum::LEVEL_TARGET_TEXT, true);
    if (GameObject* label = scenes.Find(uiTextName, true)) uiText = label->GetComponent<TextLabel>();
    SetShown(false);
}

void TypewriterEffect::OnDestroyed() {
    StopAllRoutines();
    StopSFXInLoop();
    SetShown(false);
}

void TypewriterEffect::SetShown(bool shown) {
    if (targetBg) targetBg->SetActive(shown);
    if (targetText) targetText->SetActive(shown);
}

void TypewriterEffect::ClearTarget() {
    SetShown(false);
    if (uiText) uiText->text.clear();
}

void TypewriterEffect::StopSFXInLoop() {
    if (AudioSystem* audio = AudioSystem::Instance.get()) audio->StopSFXInLoop();
}

void TypewriterEffect::DoTypeTarget(const std::string& target) {
    ClearTarget();
    // With 2 seconds and 8 characters, each waits 0.25 seconds.
    fullText = target;
    // An empty text divides to infinity, which no character ever waits for.
    delay = totalDuration / static_cast<float>(target.size());
    // This timer ends the sound at the planned time even if the typing runs longer; TypeText also
    // stops it when it finishes.
    ScheduleCall("StopSFXInLoop", totalDuration, [this] { StopSFXInLoop(); });
    StartRoutine(TypeText(this));
    if (AudioSystem* audio = AudioSystem::Instance.get()) {
        audio->StopMusic();
        audio->PlaySFXInLoop(AudioClipsEnum::DIGITAL_TYPING_SFX);
    }
}

Routine TypewriterEffect::TypeText(TypewriterEffect* self) {
    self->SetShown(true);
    // The routine works on its own copy, so a later change to fullText does not alter the text or
    // its length halfway through.
    const std::string text = self->fullText;
    for (size_t i = 1; i <= text.size(); ++i) {
        // For "abc" the label shows "a_", "ab_" and then "abc_".
        if (self->uiText) self->uiText->text = text.substr(0, i) + "_";
        co_await Seconds{self->delay};
    }
    self->isFinishTyping = true;
    self->StopSFXInLoop();
}
