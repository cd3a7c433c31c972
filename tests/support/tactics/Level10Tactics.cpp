#include "support/BotTactics.h"

// Level 10 plays by the general rules so far.
void Level10Tactics(const BotView& /*view*/, BotDecision& /*decision*/) {}
