#include "support/BotTactics.h"

// Level 6 is played by the general rules alone so far.
void Level6Tactics(const BotView& view, BotDecision& decision) {
    (void)view;
    (void)decision;
}
