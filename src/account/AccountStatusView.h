#pragma once
#include "platform/Component.h"

#include <string>

// The main menu's account button: it shows the saved player name when the player is signed in, an
// invitation to sign in when not, and opens the sign-in screen either way.
class AccountStatusView : public Component {
  public:
    static constexpr const char* SIGNED_OUT_TEXT = "Log in / Sign up";
    static constexpr const char* SIGNED_IN_PREFIX = "Signed in: ";

    void OnStart() override;
    void OnDestroyed() override;

    // What the button says for the save store's current account.
    static std::string StatusText();

  private:
    bool wired = false;
};
