#include "foundation/SceneObjectNamesEnum.h"
#include "gameplay/CircleMovement.h"
#include "platform/GameObject.h"
#include "platform/SceneManager.h"
#include "support/BotTactics.h"
#include "support/tactics/OrbitPlugs.h"

#include <cmath>

// Level 6 hangs plugs on orbits round the toroid cores; each orbit's low arc sweeps the path at the
// Electron's height. A player times the run under it: wait outside the orbit while the plug comes
// down, go once it has passed, and do not jump into it.
namespace {

// Half the Electron plus half a plug, with a little to spare.
constexpr float CLEAR_X = 1.0f;
// How far out from an orbit the bot starts to care about it.
constexpr float APPROACH = 3.0f;

// Flat ground ahead at the height of the feet: nothing there that asks for a jump.
bool FlatAhead(const BotView& view, float x) {
    for (const BotSurface& s : view.surfaces)
        if (x >= s.left && x <= s.right && std::abs(s.top - view.feet) < 0.15f) return true;
    return false;
}

} // namespace

void Level6Tactics(const BotView& view, BotDecision& decision) {
    if (decision.direction == 0 || !view.grounded) return;
    const Vec3 p = view.player.transform.position();
    const int dir = decision.direction;
    for (GameObject* enemy : SceneManager::Instance().FindAllWithTag(TagsEnum::ENEMY)) {
        const auto* orbit = enemy->GetComponent<CircleMovement>();
        if (!orbit) continue;
        const float ahead = (orbit->center.x - p.x) * static_cast<float>(dir);
        const float reach = orbit->radius + CLEAR_X;
        if (ahead < -reach || ahead > reach + APPROACH) continue; // behind, or still far off
        // Its low arc is passed underneath: the general rules' jump over a plug would meet it.
        const bool targetAbove = view.target.y - view.feet > 1.1f && std::abs(view.target.x - p.x) < 1.2f;
        if (decision.jump && !targetAbove && FlatAhead(view, p.x + static_cast<float>(dir) * 0.8f))
            decision.jump = false;
        const bool outside = ahead > reach;
        if (OrbitPlugs::MeetsRun(*orbit, {p.x, p.y}, dir) &&
            (outside || !OrbitPlugs::MeetsRun(*orbit, {p.x, p.y}, 0))) {
            decision.direction = 0;
            decision.jump = false;
        }
    }
}
