#include "support/BotTactics.h"

// Level 7 is played by the general rules alone so far.
void Level7Tactics(const BotView& view, BotDecision& decision) {
    (void)view;
    (void)decision;
}
