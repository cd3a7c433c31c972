/*
 * Turns a level number into its tactic; numbering starts at 1, so level 3 reads slot 2, while
 * level 1 and any number outside the table give null.
 */
#include "support/BotTactics.h"

#include <array>

BotTactic TacticsForLevel(int level) {
    static constexpr std::array<BotTactic, 13> TABLE = {
        nullptr,        Level2Tactics,  Level3Tactics,  Level4Tactics, Level5Tactics,
        Level6Tactics,  Level7Tactics,  Level8Tactics,  Level9Tactics, Level10Tactics,
        Level11Tactics, Level12Tactics, Level13Tactics,
    };
    if (level < 1 || level > static_cast<int>(TABLE.size())) return nullptr;
    return TABLE[static_cast<size_t>(level - 1)];
}

bool BossFansAreDodged(int level) {
    return level == 11 || level == 12;
}
