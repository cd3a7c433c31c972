#pragma once
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Sound.h"

#include <memory>
#include <string>
#include <vector>

class Button;
class TextLabel;

// The story screen: the story told sentence by sentence, each shown while its voice clip plays,
// then the saved level. The skip button cuts it short.
class NarrativeController : public Component {
  public:
    static constexpr const char* NARRATIVE_TEXT =
        "After the Great Reset, the world fell into chaos.\nCities became ruins and professions...\n "
        "disappeared...|"
        "People no longer know who a surgeon is,\n what an architect does,\n or why a programmer was "
        "needed at all...|"
        "The memory of humanity's former roles was lost \n- only scraps of knowledge remained,\n hidden "
        "in stone-cards.|"
        "You are one of the few who decided to restore what was lost.\nIn game, you will have to "
        "remember |"
        "professions from cards:\n from symbols,\n descriptions,\n tools and hints.\nEach correctly "
        "guessed profession\nis a step towards restoring civilization.|"
        "Collect the fragments of the past.\nRestore the meaning of labor.\nReturn humanity to its face.|"
        "Then let's begin!";

    std::string narrativeText = NARRATIVE_TEXT;
    std::vector<std::string> sentences;
    // One voice per sentence, in order; the scene names them, and an empty name leaves a gap.
    std::vector<std::shared_ptr<const AudioClip>> audioClips;
    bool isAudioClipsSet = false;
    std::string targetObjectName = "NarrationText";
    Ref<TextLabel> textComponent;
    Ref<Button> skipNarrationButton;

    void OnCreated() override;
    void OnStart() override;
    void OnFrame() override;
    void OnDestroyed() override;

    void SkipNarrationButtonHandler();
    void SetAudioClipNames(const std::vector<std::string>& names);

    // The story's pieces between "|", each trimmed; empty pieces are kept.
    static std::vector<std::string> SplitSentences(const std::string& text);

  private:
    static Routine TellStory(NarrativeController* self);
    static void LevelScene();
};
