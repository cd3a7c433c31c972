/*
 * Tells a story as a timed run of sentences with voice clips and then goes on to the level. The
 * clip names come in through a setter that must have run before the start step. That step splits
 * the text and starts the telling only if there are as many clips as sentences, because the
 * routine reads both lists by one index. The skip button, Escape and the controller's B share one
 * handler, which silences the audio, stops the routine and goes to the level at once.
 */
#include "presentation/NarrativeController.h"

#include "foundation/DebugSystem.h"
#include "foundation/SceneObjectNamesEnum.h"
#include "foundation/SceneSystem.h"
#include "foundation/ScenesEnum.h"
#include "gameplay/GameManager.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Gamepad.h"
#include "platform/Input.h"
#include "platform/SceneManager.h"
#include "platform/TextLabel.h"
#include "presentation/AudioSystem.h"

namespace {
const auto reg = ComponentType<NarrativeController>("NarrativeController")
                     .Setter<std::vector<std::string>>(
                         "audioClips", [](NarrativeController& c, const std::vector<std::string>& names) {
                             c.SetAudioClipNames(names);
                         });

std::string Trim(const std::string& text) {
    const char* blanks = " \t\n\r\f\v";
    // Blank or empty text has no first character to keep and returns early, before the subtraction
    // below. Otherwise only the ends are cut: "  a b " has its first at 2 and its last at 4, so 3
    // characters stay.
    const size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}
} // namespace

void NarrativeController::SetAudioClipNames(const std::vector<std::string>& names) {
    audioClips.clear();
    // An empty name adds a null clip rather than being dropped, so the later clips stay beside
    // their sentences.
    for (const std::string& name : names)
        audioClips.push_back(name.empty() ? nullptr : AudioClip::Find(name));
    isAudioClipsSet = true;
}

std::vector<std::string> NarrativeController::SplitSentences(const std::string& text) {
    std::vector<std::string> pieces;
    size_t from = 0;
    for (;;) {
        const size_t bar = text.find('|', from);
        // The number of pieces is one more than the number of bars: "a| b |" gives "a", "b" and an
        // empty piece, and an empty text gives one empty piece.
        pieces.push_back(Trim(text.substr(from, bar == std::string::npos ? std::string::npos : bar - from)));
        if (bar == std::string::npos) return pieces;
        from = bar + 1;
    }
}

void NarrativeController::OnCreated() {
    GameObject* object = SceneManager::Instance().Find(ScreenNamesEnum::SKIP_NARRATION_BUTTON, true);
    Button* button = object ? object->GetComponent<Button>() : nullptr;
    if (!button) {
        DebugSystem::Instance().Log("SkipNarrationButton button not exist");
        return;
    }
    skipNarrationButton = button;
    button->AddListener([self = Ref<NarrativeController>(this)] {
        if (self) self->SkipNarrationButtonHandler();
    });
}

void NarrativeController::OnStart() {
    // In other scenes the sentences stay empty, which the frame step takes as the sign that no
    // story is told there.
    if (SceneSystem::Instance().GetCurrentScene().value_or("") != ScenesEnum::NARRATION_SCENE) return;
    sentences = SplitSentences(narrativeText);
    GameObject* target = SceneManager::Instance().Find(targetObjectName);
    if (!target) {
        DebugSystem::Instance().Error("NarrativeController: Object with name " + targetObjectName +
                                      " not found!");
        return;
    }
    textComponent = target->GetComponent<TextLabel>();
    // The default story has six bars, so it needs seven names. On a mismatch the story is not told
    // and the screen waits for the skip.
    if (!isAudioClipsSet || audioClips.size() != sentences.size()) {
        DebugSystem::Instance().Error("NarrativeController: audioClipNames count must match sentence count.");
        return;
    }
    StartRoutine(TellStory(this));
}

void NarrativeController::OnFrame() {
    // Escape leaves the story as the skip button does, for a keyboard player; only where it is told.
    if (!sentences.empty() && skipNarrationButton &&
        (Input::GetKeyDown(KeyCode::Escape) || Gamepad::GetButtonDown(PadButton::B)))
        SkipNarrationButtonHandler();
}

void NarrativeController::OnDestroyed() {
    StopAllRoutines();
}

Routine NarrativeController::TellStory(NarrativeController* self) {
    for (size_t i = 0; i < self->sentences.size(); ++i) {
        // Holding a shared pointer keeps the clip alive through the wait, even if the list is
        // replaced meanwhile.
        const std::shared_ptr<const AudioClip> clip = self->audioClips[i];
        // A pair with either half missing is passed over without a wait, so the sentence before it
        // stays on the screen.
        if (self->sentences[i].empty() || !clip) continue;
        if (self->textComponent) self->textComponent->text = self->sentences[i];
        if (AudioSystem* audio = AudioSystem::Instance.get()) audio->PlayAudioClipOnce(clip);
        // The clip's own length sets the pace, also when there is no audio system to play it.
        co_await Seconds{static_cast<float>(clip->length())};
    }
    LevelScene();
}

void NarrativeController::SkipNarrationButtonHandler() {
    if (AudioSystem* audio = AudioSystem::Instance.get()) {
        audio->StopMusic();
        // The voice is a one-shot on the effects source, which this stops as well.
        audio->StopSFXInLoop();
    }
    // Stopped before leaving, or the routine could reach its end and ask for the level a second
    // time.
    StopAllRoutines();
    LevelScene();
}

void NarrativeController::LevelScene() {
    if (GameManager* manager = GameManager::Instance.get())
        manager->SetSceneByLevel(true);
    else
        DebugSystem::Instance().Error("GameManager not found");
}
