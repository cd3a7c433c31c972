/*
 * Gives the fixed text for a LeaderMode; values outside the enum yield "none".
 */
#include "account/LeaderMode.h"

const char* LeaderModeName(LeaderMode mode) {
    switch (mode) {
    case LeaderMode::win:
        return "win";
    case LeaderMode::lose:
        return "lose";
    case LeaderMode::none:
        break;
    }
    return "none";
}
