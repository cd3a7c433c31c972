#pragma once
#include "platform/Component.h"
#include "platform/Ref.h"

class Button;
class GameObject;

// The gameplay pause: the pause button stops game time (time scale 0), pauses the sounds, greys
// itself and shows the pause panel with its resume and menu buttons. Unscaled effects run on.
class PauseController : public Component {
  public:
    static constexpr float PAUSED_TINT = 0.7f;

    static inline Ref<PauseController> Instance;
    Ref<GameObject> pausePanel;
    Ref<Button> pauseButton;
    bool isPaused = false;

    void OnCreated() override;
    void OnStart() override;
    void OnDestroyed() override;

    void PauseHandler();
    void ResumePauseHandler();
    void MenuHandler();
    void TogglePause();
    void SetPause(bool value);
    bool GetIsPaused() const { return isPaused; }

    // The window lost focus or the app went to the background: pause as the pause button would.
    static void OnApplicationFocus(bool focused);

  private:
    void WireButtons();
    bool isOwner = false;
};
