#include "foundation/SceneObjectNamesEnum.h"
#include "gameplay/MovementView.h"
#include "platform/GameObject.h"
#include "platform/SceneManager.h"
#include "support/BotTactics.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

// Level 10, the diodes: gates throw rings of holes and electrons over the pit jumps, and corkscrew
// shots loop over the alleys, the same shapes a player reads on level 5's dischargers. So the bot
// reads them the same way: it looks where the rings and loops will be along the way it means to go
// and waits, or backs off, until that way is clear. The patrolling plugs are jumped when the
// landing is clear of them: a plug that turns under a jump is met on its back.
namespace {

// A plug farther off than this has turned by the time the Electron gets there.
constexpr float PLUG_NEAR = 8.0f, PLUG_LOOK_AHEAD = 1.3f;
// Half the Electron plus half a plug, with a little room; the capsule sits a little above its position.
constexpr float PLUG_CLEAR_X = ElectronMotion::HALF_WIDTH + 0.625f + 0.15f,
                PLUG_CLEAR_Y = 0.4225f + 0.5f + 0.1f;
constexpr float BODY_OFFSET_Y = 0.0775f;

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

// Where a patrolling plug will be `t` seconds from now: it walks to one end of its patrol, turns, and
// walks to the other.
float PlugX(const MovementView& m, float x, float t) {
    float to = m.endPosition.x, from = m.startPosition.x;
    float left = t * m.linearSpeed1 * m.deltaSpeed;
    while (left > 0 && std::abs(to - from) > 1e-3f) {
        const float d = std::abs(to - x);
        if (d >= left) return x + (to > x ? left : -left);
        x = to;
        left -= d;
        std::swap(to, from);
    }
    return x;
}

// Whether a run in `direction` (jumping first or not) meets a patrolling plug over the look-ahead.
bool MeetsPlug(const BotView& view, int direction, bool jump) {
    const Vec3 p = view.player.transform.position();
    for (GameObject* enemy : SceneManager::Instance().FindAllWithTag(TagsEnum::ENEMY)) {
        const auto* m = enemy->GetComponent<MovementView>();
        if (!m || m->linearSpeed1 <= 0) continue;
        const Vec3 e = enemy->transform.position();
        if (std::abs(e.x - p.x) > PLUG_NEAR || std::abs(e.y - p.y) > 1.5f) continue;
        for (float t = 0; t <= PLUG_LOOK_AHEAD; t += ElectronMotion::FRAME * 2) {
            const float x = p.x + static_cast<float>(direction) * ElectronMotion::RUN_SPEED * t;
            const float y = jump ? p.y + std::max(0.0f, ElectronMotion::JUMP_SPEED * t -
                                                            ElectronMotion::GRAVITY * t * t / 2)
                                 : p.y;
            if (std::abs(PlugX(*m, e.x, t) - x) < PLUG_CLEAR_X &&
                std::abs(e.y - (y + BODY_OFFSET_Y)) < PLUG_CLEAR_Y)
                return true;
        }
    }
    return false;
}

} // namespace

void Level10Tactics(const BotView& view, BotDecision& decision) {
    if (!Standing(view)) return;
    // The plugs first: the rings' reading below keeps to the way chosen here where it can.
    if (decision.direction != 0 && MeetsPlug(view, decision.direction, decision.jump)) {
        const int d = decision.direction;
        struct Choice {
            int direction;
            bool jump;
        };
        for (const Choice c :
             {Choice{d, !decision.jump}, Choice{0, false}, Choice{0, true}, Choice{-d, false}}) {
            if (MeetsPlug(view, c.direction, c.jump)) continue;
            if (std::getenv("ZV_BOT_TRACE"))
                std::printf("  %lld level 10: times the plug (%d%s)\n", static_cast<long long>(view.frame),
                            c.direction, c.jump ? ", jump" : "");
            decision.direction = c.direction;
            decision.jump = c.jump;
            break;
        }
    }
    Level5Tactics(view, decision);
}
