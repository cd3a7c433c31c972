#include "support/BotTactics.h"

// Level 9 plays by the general rules so far.
void Level9Tactics(const BotView& /*view*/, BotDecision& /*decision*/) {}
