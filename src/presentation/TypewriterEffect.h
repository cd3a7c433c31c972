#pragma once
#include "platform/Component.h"
#include "platform/Ref.h"

#include <string>

class GameObject;
class TextLabel;

// Types a short text letter by letter behind a "_" cursor over its background, with the digital
// typing sound looping while it runs. A whole text takes `totalDuration`, whatever its length.
class TypewriterEffect : public Component {
  public:
    // The object whose label is typed into; its background is "targetBg".
    std::string uiTextName = "LevelTargetText";
    float totalDuration = 2.0f;
    std::string fullText;
    float delay = 0;
    bool isFinishTyping = false;
    Ref<TextLabel> uiText;
    Ref<GameObject> targetBg;
    Ref<GameObject> targetText;

    void OnCreated() override;
    void OnDestroyed() override;

    void DoTypeTarget(const std::string& target);
    void ClearTarget();
    void StopSFXInLoop();

  private:
    static Routine TypeText(TypewriterEffect* self);
    void SetShown(bool shown);
};
