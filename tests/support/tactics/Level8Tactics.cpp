#include "support/BotTactics.h"

// Level 8 plays by the general rules so far.
void Level8Tactics(const BotView& /*view*/, BotDecision& /*decision*/) {}
