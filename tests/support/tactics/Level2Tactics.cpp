#include "support/BotTactics.h"

// Level 2 is played by the general rules alone so far.
void Level2Tactics(const BotView& view, BotDecision& decision) {
    (void)view;
    (void)decision;
}
