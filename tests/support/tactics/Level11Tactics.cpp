#include "foundation/SceneObjectNamesEnum.h"
#include "gameplay/CircleMovement.h"
#include "gameplay/MovementView.h"
#include "gameplay/RotateSceneObjectView.h"
#include "platform/GameObject.h"
#include "platform/SceneManager.h"
#include "support/BotTactics.h"
#include "support/tactics/OrbitPlugs.h"

#include <algorithm>
#include <cmath>
#include <string>

// Level 11, the LEDs: the strobes only blind, so the route's real dangers are the plugs circling the
// green LEDs at head height, the spinner hung over the red LED's spokes and the moving platforms over
// the wide gaps. Under an orbit the bot waits outside while the plug sweeps down and runs under once
// it has passed, without the general rules' jump into it; under the spinner it never jumps while the
// blade hangs low enough to meet the jump's top; under a flash hung over a patrolling plug it jumps
// only when the plug will not walk in under the jump; a platform is boarded only with a running jump
// that comes down on it where it will be, and never with a second press at the top of a jump (the
// Electron's rise stalls there for a frame, which the general rules take for standing).
namespace {

using ElectronMotion::RUN_SPEED;
constexpr float STEP = ElectronMotion::FRAME;
// Half the Electron plus half a plug, with a little to spare.
constexpr float CLEAR_X = 1.0f;
constexpr float APPROACH = 3.0f; // how far out from an orbit the bot starts to care about it
// A standing jump lifts the Electron's head this far above where it stands; the spinner's blade
// reaches this far below its centre.
constexpr float JUMP_HEAD_RISE = 2.6f, BLADE_REACH = 0.7f, SPINNER_CLEAR_X = 1.6f;
// A platform this far ahead of the edge is boarded; the jump comes down this far inside its ends.
constexpr float PLATFORM_RANGE = 6.0f, LANDING_MARGIN = 0.7f;
// A jump lasts about this long; a plug this close in x meets the Electron; one coming this close is jumped.
constexpr float JUMP_SECONDS = 1.1f, PLUG_CLEAR_X = 1.2f, PLUG_JUMP_GAP = 2.6f;
constexpr double LAUNCH_FRAMES = 12; // the feet are still near the edge's top this long after the press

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
        if (OrbitPlugs::MeetsRun(*orbit, {p.x, p.y}, dir) &&
            (outside || !OrbitPlugs::MeetsRun(*orbit, {p.x, p.y}, 0)))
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

// A patrolling plug on the ground: where it will be `t` seconds from now, going to and fro between its ends.
float PlugXAt(const GameObject& plug, const MovementView& mover, float vx, float t) {
    const float lo = std::min(mover.startPosition.x, mover.endPosition.x),
                hi = std::max(mover.startPosition.x, mover.endPosition.x);
    const float speed = mover.linearSpeed1 * mover.deltaSpeed;
    float x = plug.transform.position().x, v = vx >= 0 ? speed : -speed;
    for (float s = 0; s < t; s += STEP) {
        x += v * STEP;
        if (x > hi || x < lo) {
            x = std::clamp(x, lo, hi);
            v = -v;
        }
    }
    return x;
}

// The flashes hung over the plugs' beats: a jump straight up for one comes down on a plug that walks
// in meanwhile. The bot waits while a plug would, and jumps over one that comes at it.
void PlugsUnderFlashes(const BotView& view, BotDecision& decision, Vec3 p) {
    if (!decision.jump || !view.grounded) return;
    const bool straightUp = view.target.y - view.feet > 1.1f && std::abs(view.target.x - p.x) < 1.2f;
    if (!straightUp) return;
    for (GameObject* enemy : SceneManager::Instance().FindAllWithTag(TagsEnum::ENEMY)) {
        const auto* mover = enemy->GetComponent<MovementView>();
        if (!mover || enemy->GetComponent<RotateSceneObjectView>() || enemy->GetComponent<CircleMovement>())
            continue;
        const Vec3 e = enemy->transform.position();
        if (std::abs(e.y - p.y) > 1.0f || std::abs(e.x - p.x) > 5) continue;
        const std::string key = "plug " + enemy->name;
        const auto last = view.memory.find(key);
        const float vx = last == view.memory.end() ? 0 : (e.x - static_cast<float>(last->second)) / STEP;
        bool meets = false;
        for (float t = 0; t < JUMP_SECONDS && !meets; t += 4 * STEP)
            meets = std::abs(PlugXAt(*enemy, *mover, vx, t) - p.x) < PLUG_CLEAR_X;
        if (!meets) continue;
        const float gap = e.x - p.x;
        const bool coming = gap * vx < 0;
        if (coming && std::abs(gap) < PLUG_JUMP_GAP) {
            decision.direction = gap > 0 ? 1 : -1; // a running jump over it
        } else {
            decision.jump = false;
            decision.direction = coming ? (gap > 0 ? -1 : 1) : 0;
        }
    }
}

void RememberPlugs(const BotView& view) {
    for (GameObject* enemy : SceneManager::Instance().FindAllWithTag(TagsEnum::ENEMY))
        if (enemy->GetComponent<MovementView>())
            view.memory["plug " + enemy->name] = enemy->transform.position().x;
}

bool StandingOnSomething(const BotView& view, float x) {
    for (const BotSurface& s : view.surfaces)
        if (x >= s.left - ElectronMotion::HALF_WIDTH && x <= s.right + ElectronMotion::HALF_WIDTH &&
            std::abs(s.top - view.feet) < 0.12f)
            return true;
    return false;
}

bool GroundAt(const BotView& view, float x) {
    for (const BotSurface& s : view.surfaces)
        if (x >= s.left && x <= s.right && s.top <= view.feet + 0.05f && s.top > view.feet - 0.5f)
            return true;
    return false;
}

// True when a running jump from here comes down on the platform, which goes on moving between its ends.
bool JumpLandsOn(Vec3 p, float feetBelow, int dir, const BotSurface& platform) {
    const auto* mover = platform.object->GetComponent<MovementView>();
    if (!mover) return false;
    const float speed = mover->linearSpeed1 * mover->deltaSpeed, half = (platform.right - platform.left) / 2;
    const float lo = std::min(mover->startPosition.x, mover->endPosition.x),
                hi = std::max(mover->startPosition.x, mover->endPosition.x);
    float centre = platform.object->transform.position().x, v = platform.vx >= 0 ? speed : -speed;
    float x = p.x, y = p.y, vy = ElectronMotion::JUMP_SPEED;
    for (float t = 0; t < 2; t += STEP) {
        x += static_cast<float>(dir) * RUN_SPEED * STEP;
        vy -= ElectronMotion::GRAVITY * STEP;
        y += vy * STEP;
        centre += v * STEP;
        if (centre > hi || centre < lo) {
            centre = std::clamp(centre, lo, hi);
            v = -v;
        }
        if (vy < 0 && y - feetBelow <= platform.top)
            return x >= centre - half + LANDING_MARGIN && x <= centre + half - LANDING_MARGIN;
    }
    return false;
}

void BoardPlatforms(const BotView& view, BotDecision& decision, Vec3 p) {
    // In the air on the way to a platform: straight on, whatever nearer landing the general rules see.
    if (const auto boarding = view.memory.find("boarding"); boarding != view.memory.end()) {
        const bool launching = static_cast<double>(view.frame) - view.memory["boarded at"] < LAUNCH_FRAMES;
        if (!view.player.transform.parent() && (launching || !StandingOnSomething(view, p.x))) {
            decision.direction = static_cast<int>(boarding->second);
            decision.jump = false;
            return;
        }
        view.memory.erase(boarding);
    }
    if (view.player.transform.parent() || !view.grounded) return;
    const int dir = view.target.x > p.x ? 1 : -1;
    if (GroundAt(view, p.x + static_cast<float>(dir) * 0.8f)) return;
    for (const BotSurface& s : view.surfaces) {
        if (!s.object->CompareTag(TagsEnum::PLATFORM)) continue;
        const float nearEdge = dir > 0 ? s.left : s.right;
        const float gap = (nearEdge - p.x) * static_cast<float>(dir);
        if (gap < -1 || gap > PLATFORM_RANGE || (view.target.x - p.x) * static_cast<float>(dir) <= 0)
            continue;
        decision.jump = JumpLandsOn(p, p.y - view.feet, dir, s);
        if (decision.jump) {
            view.memory["boarding"] = dir;
            view.memory["boarded at"] = static_cast<double>(view.frame);
        }
        // Up to the very edge, and no step off it without the jump.
        decision.direction = decision.jump || GroundAt(view, p.x + static_cast<float>(dir) * 0.3f) ? dir : 0;
        return;
    }
}

} // namespace

void Level11Tactics(const BotView& view, BotDecision& decision) {
    const Vec3 p = view.player.transform.position();
    PassOrbits(view, decision, p);
    KeepUnderSpinners(view, decision, p);
    PlugsUnderFlashes(view, decision, p);
    RememberPlugs(view);
    BoardPlatforms(view, decision, p);
    if (decision.jump && !StandingOnSomething(view, p.x)) decision.jump = false;
}
