#include "foundation/SceneObjectNamesEnum.h"
#include "gameplay/BaseInputController.h"
#include "gameplay/CircleMovement.h"
#include "gameplay/MovementView.h"
#include "gameplay/MovingWiresView.h"
#include "platform/GameObject.h"
#include "platform/Rigidbody2D.h"
#include "platform/SceneManager.h"
#include "support/BotTactics.h"
#include "support/tactics/OrbitPlugs.h"

#include <algorithm>
#include <cmath>
#include <vector>

// Level 12 is a row of switched gates: plugs circling transistor bodies, their low arc across the
// path, and currents that switch down between a collector pad and the emitter pad on the floor and
// back up. A player times each passage: before a gate it looks ahead how the gate moves while it
// runs through, and goes only when that run stays clear; otherwise it waits outside the gate. The
// general rules' jump over an enemy is what a gate punishes, so near one the bot jumps only for a
// flash above it and only on a clear arc.
namespace {

using ElectronMotion::FRAME;
using ElectronMotion::GRAVITY;
using ElectronMotion::HALF_WIDTH;
using ElectronMotion::JUMP_SPEED;
using ElectronMotion::RUN_SPEED;
constexpr float HEAD = 0.5f;     // from the Electron's centre to the top of its collider
constexpr float MARGIN = 0.2f;   // kept between the Electron and a gate it passes
constexpr float APPROACH = 3.0f; // how far before a gate the bot starts to reckon with it
constexpr float MAX_LOOK = 2.0f; // seconds of a passage checked at most

// A gate as a box that moves: where its box lies `t` seconds from now.
struct Gate {
    float left, right; // the widest the gate reaches along the path
    float halfW, halfH;
    // Centre of its box at time t.
    Vec2 (*at)(const GameObject&, float t);
    const GameObject* object;
};

Vec2 PlugAt(const GameObject& o, float t) {
    return OrbitPlugs::At(*o.GetComponent<CircleMovement>(), t);
}

// A current rides back and forth between its two ends at a steady speed: follow it leg by leg.
Vec2 CurrentAt(const GameObject& o, float t) {
    const auto& mover = *o.GetComponent<MovementView>();
    const auto* wire = o.GetComponent<MovingWiresView>();
    const float speed = std::max(mover.linearSpeed1 * mover.deltaSpeed, 0.01f);
    Vec2 p = o.transform.position().xy();
    Vec2 to = mover.endPosition.xy(), from = mover.startPosition.xy();
    float left = t * speed;
    for (int leg = 0; leg < 8 && left > 0; ++leg) {
        const Vec2 d = to - p;
        const float length = std::sqrt(d.x * d.x + d.y * d.y);
        if (length >= left) {
            p = p + d * (left / std::max(length, 1e-6f));
            break;
        }
        left -= length;
        p = to;
        std::swap(to, from);
    }
    return {p.x + wire->wireLength / 2, p.y};
}

std::vector<Gate> Gates() {
    std::vector<Gate> out;
    for (GameObject* o : SceneManager::Instance().FindAllWithTag(TagsEnum::ENEMY)) {
        if (!o->activeInHierarchy()) continue;
        if (const auto* orbit = o->GetComponent<CircleMovement>()) {
            out.push_back(
                {orbit->center.x - orbit->radius, orbit->center.x + orbit->radius, 0.45f, 0.35f, PlugAt, o});
        } else if (const auto* wire = o->GetComponent<MovingWiresView>();
                   wire && o->GetComponent<MovementView>()) {
            const float x = o->transform.position().x;
            out.push_back({x, x + wire->wireLength, wire->wireLength / 2, 0.15f, CurrentAt, o});
        }
    }
    return out;
}

// How the Electron would move: run at `direction`, with or without a jump from the ground it stands on.
struct Move {
    int direction;
    bool jump;
};

// Where the Electron is and how it rises or falls, down to the ground below it (its centre's height
// there), the ground it stands on while it stands.
struct Start {
    Vec2 at;
    float rise, floor;
    float run; // its run speed now: a closing ring halves it
};

Vec2 ElectronAt(const Start& from, Move move, float t) {
    const float rise = move.jump ? JUMP_SPEED : from.rise;
    const float y = std::max(from.floor, from.at.y + rise * t - GRAVITY * t * t / 2);
    return {from.at.x + static_cast<float>(move.direction) * from.run * t, y};
}

bool Touches(const Gate& gate, Vec2 electron, float t) {
    const Vec2 g = gate.at(*gate.object, t);
    const float feet = electron.y - ElectronMotion::FEET, head = electron.y + HEAD;
    return std::abs(electron.x - g.x) < HALF_WIDTH + gate.halfW + MARGIN &&
           head + MARGIN > g.y - gate.halfH && feet - MARGIN < g.y + gate.halfH;
}

// Whether the move meets the gate before the Electron is through it (or, standing, within the look).
bool Meets(const Gate& gate, const Start& from, Move move) {
    float look = MAX_LOOK;
    if (move.direction > 0) look = std::min(look, (gate.right + 1.0f - from.at.x) / from.run);
    if (move.direction < 0) look = std::min(look, (from.at.x - gate.left + 1.0f) / from.run);
    for (float t = 0; t <= look; t += FRAME)
        if (Touches(gate, ElectronAt(from, move, t), t)) return true;
    return false;
}

bool Clear(const std::vector<const Gate*>& gates, const Start& from, Move move) {
    return std::none_of(gates.begin(), gates.end(), [&](const Gate* g) { return Meets(*g, from, move); });
}

} // namespace

void Level12Tactics(const BotView& view, BotDecision& decision) {
    if (decision.direction == 0) return;
    const Vec2 p = view.player.transform.position().xy();
    const auto* input = view.player.GetComponent<BaseInputController>();
    const float run = RUN_SPEED * std::max(input ? input->dSpeed : 1.0f, 0.1f);
    Start from{p, 0, p.y, run};
    if (!view.grounded) {
        // In the air the drift can still be held back, where the fall ends on ground and not in a pit.
        const auto* body = view.player.GetComponent<Rigidbody2D>();
        const BotSurface* under = nullptr;
        for (const BotSurface& s : view.surfaces)
            if (p.x >= s.left && p.x <= s.right && s.top <= view.feet + 0.05f &&
                (!under || s.top > under->top))
                under = &s;
        if (!body || !under) return;
        from = {p, body->velocity().y, under->top + ElectronMotion::FEET, run};
    }
    const int dir = decision.direction;
    const std::vector<Gate> gates = Gates();
    std::vector<const Gate*> near;
    for (const Gate& g : gates) {
        const float ahead = dir > 0 ? g.left - p.x : p.x - g.right;
        const float behind = dir > 0 ? p.x - g.right : g.left - p.x;
        if (ahead < APPROACH + HALF_WIDTH && behind < HALF_WIDTH + 1.0f) near.push_back(&g);
    }
    if (near.empty()) return;
    // A jump near a gate only for a flash right above; the general rules' hop over a plug would meet it.
    const bool flashAbove = view.target.y - view.feet > 1.1f && std::abs(view.target.x - p.x) < 1.6f;
    const bool keepJump = decision.jump && flashAbove && view.grounded;
    std::vector<Move> choices{{dir, keepJump}};
    if (keepJump) choices.push_back({dir, false});
    choices.push_back({0, false});
    choices.push_back({-dir, false});
    for (const Move& m : choices) {
        if (Clear(near, from, m)) {
            decision.direction = m.direction;
            decision.jump = m.jump;
            return;
        }
    }
    // Nothing clear: stand, the gate nearest is the one to wait out.
    decision.direction = 0;
    decision.jump = false;
}
