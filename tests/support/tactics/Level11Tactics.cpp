#include "foundation/SceneObjectNamesEnum.h"
#include "gameplay/CircleMovement.h"
#include "gameplay/MovementView.h"
#include "gameplay/RotateSceneObjectView.h"
#include "platform/GameObject.h"
#include "platform/SceneManager.h"
#include "support/BotTactics.h"

#include <cmath>

// Level 11, the LEDs: the strobes only blind, so the route's real dangers are the plugs circling the
// green LEDs at head height and the spinner hung over the red LED's spokes. Under an orbit the bot
// waits outside while the plug sweeps down and runs under once it has passed, without the general
// rules' jump into it; under the spinner it never jumps while the blade hangs low enough to meet the
// jump's top.
namespace {

using ElectronMotion::RUN_SPEED;
constexpr float STEP = ElectronMotion::FRAME;
constexpr float LOOKAHEAD = 1.4f; // seconds of running checked against a plug's orbit
// Half the Electron plus half a plug, with a little to spare.
constexpr float CLEAR_X = 1.0f, CLEAR_Y = 1.0f;
constexpr float APPROACH = 3.0f; // how far out from an orbit the bot starts to care about it
// A standing jump lifts the Electron's head this far above where it stands; the spinner's blade
// reaches this far below its centre.
constexpr float JUMP_HEAD_RISE = 2.6f, BLADE_REACH = 0.7f, SPINNER_CLEAR_X = 1.6f;

Vec2 PlugAt(const CircleMovement& orbit, float t) {
    const float a = orbit.angle + t * orbit.speed * static_cast<float>(orbit.spin);
    return {orbit.center.x + orbit.radius * std::cos(a), orbit.center.y + orbit.radius * std::sin(a)};
}

// True when moving at `direction` (0: standing) from `from` for the look-ahead meets the plug.
bool Meets(const CircleMovement& orbit, Vec2 from, int direction) {
    for (float t = 0; t < LOOKAHEAD; t += STEP) {
        const float x = from.x + static_cast<float>(direction) * RUN_SPEED * t;
        const Vec2 plug = PlugAt(orbit, t);
        if (std::abs(x - plug.x) < CLEAR_X && std::abs(from.y - plug.y) < CLEAR_Y) return true;
    }
    return false;
}

void PassOrbits(const BotView& view, BotDecision& decision, Vec3 p) {
    if (decision.direction == 0 || !view.grounded) return;
    const int dir = decision.direction;
    for (GameObject* enemy : SceneManager::Instance().FindAllWithTag(TagsEnum::ENEMY)) {
        const auto* orbit = enemy->GetComponent<CircleMovement>();
        if (!orbit) continue;
        const float ahead = (orbit->center.x - p.x) * static_cast<float>(dir);
        const float reach = orbit->radius + CLEAR_X;
        if (ahead < -reach || ahead > reach + APPROACH) continue;
        // The low arc is passed underneath; a jump over "a plug ahead" would meet the rest of the orbit.
        decision.jump = false;
        const bool outside = ahead > reach;
        if (Meets(*orbit, {p.x, p.y}, dir) && (outside || !Meets(*orbit, {p.x, p.y}, 0)))
            decision.direction = 0;
    }
}

void KeepUnderSpinners(const BotView& view, BotDecision& decision, Vec3 p) {
    if (!decision.jump) return;
    for (GameObject* enemy : SceneManager::Instance().FindAllWithTag(TagsEnum::ENEMY)) {
        if (!enemy->GetComponent<RotateSceneObjectView>() || !enemy->GetComponent<MovementView>()) continue;
        const Vec3 s = enemy->transform.position();
        const float ahead =
            (s.x - p.x) * static_cast<float>(decision.direction == 0 ? 1 : decision.direction);
        const bool near =
            std::abs(s.x - p.x) < SPINNER_CLEAR_X || (ahead > 0 && ahead < SPINNER_CLEAR_X + 1.5f);
        if (near && s.y - BLADE_REACH < view.feet + 2 * ElectronMotion::FEET + JUMP_HEAD_RISE)
            decision.jump = false;
    }
}

} // namespace

void Level11Tactics(const BotView& view, BotDecision& decision) {
    const Vec3 p = view.player.transform.position();
    PassOrbits(view, decision, p);
    KeepUnderSpinners(view, decision, p);
}
