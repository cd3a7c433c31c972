#include "platform/GameObject.h"
#include "support/BotTactics.h"

#include <cmath>

// Level 10, the diodes: gates throw rings of holes and electrons over the pit jumps, and corkscrew
// shots loop over the alleys, the same shapes a player reads on level 5's dischargers. So the bot
// reads them the same way: it looks where the rings and loops will be along the way it means to go
// and waits, or backs off, until that way is clear.
namespace {

// Feet on a surface's top, not the top of a jump: at the top of its arc the Electron is as still as on
// the ground, and a wait chosen there would stop it in mid air over the pit.
bool Standing(const BotView& view) {
    const float x = view.player.transform.position().x;
    for (const BotSurface& s : view.surfaces)
        if (x + ElectronMotion::HALF_WIDTH >= s.left && x - ElectronMotion::HALF_WIDTH <= s.right &&
            std::abs(view.feet - s.top) < 0.08f)
            return true;
    return false;
}

} // namespace

void Level10Tactics(const BotView& view, BotDecision& decision) {
    if (!Standing(view)) return;
    Level5Tactics(view, decision);
}
