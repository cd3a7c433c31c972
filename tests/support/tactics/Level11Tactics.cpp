#include "support/BotTactics.h"

// Level 11 plays by the general rules so far.
void Level11Tactics(const BotView& /*view*/, BotDecision& /*decision*/) {}
