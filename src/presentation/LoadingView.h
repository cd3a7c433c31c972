#pragma once
#include "platform/Component.h"

// The loading screen: shows the game's name, then moves on to the main menu.
class LoadingView : public Component {
  public:
    static constexpr float LOADING_SECONDS = 5.7f;
    void OnStart() override;

  private:
    static Routine GoToMenu(LoadingView* self);
};
