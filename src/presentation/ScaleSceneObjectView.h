#pragma once
#include "platform/Component.h"

// One grow-and-vanish run: shows the object, grows it from startScale to endScale over duration
// seconds of game time, then hides it.
class ScaleSceneObjectView : public Component {
  public:
    float duration = 2.0f;
    float startScale = 0.01f;
    float endScale = 2.0f;

    void InitScale();

  private:
    static Routine ScaleObject(ScaleSceneObjectView* self);
};
