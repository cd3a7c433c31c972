#include "support/BotTactics.h"

// Level 4 is played by the general rules alone so far.
void Level4Tactics(const BotView& view, BotDecision& decision) {
    (void)view;
    (void)decision;
}
