#pragma once
#include "platform/Component.h"
#include "platform/Ref.h"

#include <string>

class GameObject;

// The logo screen of a cold start: the intro music, a spinning emblem, the logo enlarged once, a
// tagline typed under it, then the main menu with its own music.
class LoadingView : public Component {
  public:
    static constexpr float LOADING_SECONDS = 5.7f;
    static constexpr float LOGO_SECONDS = 4.0f;
    static constexpr float LOGO_SCALE = 1.5f;
    float rotationSpeed = 40;
    float displayDelay = LOADING_SECONDS;
    Ref<GameObject> shapeImage;
    // Typed by the screen's typewriter when the logo grows; empty types nothing.
    std::string tagline;

    void OnCreated() override;
    void OnStart() override;
    void OnFrame() override;
    void ScaleLogo();

  private:
    static Routine GoToMenu(LoadingView* self);
};
