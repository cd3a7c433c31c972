#include "support/BotTactics.h"

// Level 12 plays by the general rules so far.
void Level12Tactics(const BotView& /*view*/, BotDecision& /*decision*/) {}
