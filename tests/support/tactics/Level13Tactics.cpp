#include "support/BotTactics.h"

// Level 13 plays by the general rules so far.
void Level13Tactics(const BotView& /*view*/, BotDecision& /*decision*/) {}
