#pragma once
#include "platform/Component.h"
#include "platform/Ref.h"

#include <string>

class GameObject;

// A marker under the first finger on the screen.
class TouchCursorController : public Component {
  public:
    std::string touchCursorName;
    Ref<GameObject> touchCursor;

    void OnCreated() override;
    void OnStart() override;
    void OnFrame() override;

  private:
    void Resolve();
    void MoveTo(Vec2 screen);
};
