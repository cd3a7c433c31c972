#include "support/BotTactics.h"

// Level 3 is played by the general rules alone so far.
void Level3Tactics(const BotView& view, BotDecision& decision) {
    (void)view;
    (void)decision;
}
