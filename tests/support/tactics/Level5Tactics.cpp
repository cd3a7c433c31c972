#include "support/BotTactics.h"

// Level 5 is played by the general rules alone so far.
void Level5Tactics(const BotView& view, BotDecision& decision) {
    (void)view;
    (void)decision;
}
