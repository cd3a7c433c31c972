#pragma once
#include "account/LeaderMode.h"
#include "platform/Component.h"

// The leaderboard panel of the rewards menu: it sits on the rewards menu's own object, asks the server
// for the board (with an offline copy from the cache), shows a title after a lost game, and offers
// share, rules, play again and close.
class LeadersManager : public Component {
  public:
    // Shows the board in `mode`: the title, the play-again button and the confetti it calls for.
    void DisplayLeadersBoard(LeaderMode mode);
};
