#pragma once
#include "platform/Component.h"
#include "platform/Ref.h"

#include <vector>

class Button;
class GameObject;

// The gameplay pause: the pause button, Escape or P stop game time (time scale 0), pause the
// sounds, grey the button and show the pause panel with its resume and menu buttons. Unscaled
// effects run on. The other panels that take the keyboard (the level target before START, a game
// over panel) step aside while it shows, so no two panels lie over each other.
class PauseController : public Component {
  public:
    static constexpr float PAUSED_TINT = 0.7f;

    static inline Ref<PauseController> Instance;
    Ref<GameObject> pausePanel;
    Ref<Button> pauseButton;
    bool isPaused = false;

    void OnCreated() override;
    void OnStart() override;
    void OnFrame() override;
    void OnDestroyed() override;

    void PauseHandler();
    void ResumePauseHandler();
    void MenuHandler();
    void TogglePause();
    void SetPause(bool value);
    bool GetIsPaused() const { return isPaused; }
    // Whether the game stands paused now: input that arrives meanwhile is not the player's.
    static bool IsGamePaused();

    // The window lost focus or the app went to the background: pause as the pause button would.
    static void OnApplicationFocus(bool focused);

  private:
    void WireButtons();
    bool CanPause() const { return pausePanel && pauseButton; }
    void CoverPanels(bool paused);
    bool isOwner = false;
    std::vector<Ref<GameObject>> coveredPanels;
};
