#include "gameplay/CircleMovement.h"
#include "gameplay/ScatterElectronView.h"
#include "platform/GameObject.h"
#include "platform/Rigidbody2D.h"
#include "platform/SceneManager.h"
#include "support/BotTactics.h"

#include <cmath>
#include <string>

// Level 9 sets valves on the route whose cathodes throw fans of electrons while the Electron is near,
// and electrons circling the tall valves' tops just over its head. A player reads both: waits outside a
// valve's reach for a fan, runs through in the quiet after it, and jumps under a circling electron only
// when the jump's arc stays clear of it.
namespace {

using ElectronMotion::GRAVITY;
using ElectronMotion::JUMP_SPEED;
using ElectronMotion::RUN_SPEED;
// Where the Electron waits: inside the reach that starts the fans, outside the electrons' flight.
constexpr float WAIT_BACK = 2.0f;
// Once this close the run is on: stopping here would stand in the electrons' way.
constexpr float COMMITTED = 3.0f;
// Far enough past the valve that the next fan's electrons fall behind.
constexpr float CLEAR_PAST = 2.5f;
// Spare time in the quiet, for the jumps and the start of the run.
constexpr float MARGIN_SECONDS = 0.35f;
// Half the Electron plus a circling electron, with a little to spare.
constexpr float ORBIT_CLEAR_X = 0.9f, ORBIT_CLEAR_Y = 0.9f;

struct Valve {
    float x;
    const ScatterElectronView* view;
};

// The next valve on the way right, if the Electron has not passed it yet.
bool NextValve(float x, Valve& out) {
    bool found = false;
    for (const auto& o : SceneManager::Instance().active().objects()) {
        const auto* view = o->GetComponent<ScatterElectronView>();
        if (!view || !o->activeInHierarchy()) continue;
        const float vx = o->transform.position().x;
        if (vx + CLEAR_PAST < x) continue;
        if (!found || vx < out.x) out = {vx, view};
        found = true;
    }
    return found;
}

// Thrown electrons still in the air near the valve (the circling ones are not thrown).
int ElectronsAround(const Valve& valve) {
    int count = 0;
    for (GameObject* o : SceneManager::Instance().FindAllWithTag("Enemy")) {
        const auto* body = o->GetComponent<Rigidbody2D>();
        if (!body || body->bodyType() != RigidbodyType2D::Dynamic || o->IsDestroying()) continue;
        if (o->GetComponent<CircleMovement>()) continue;
        if (std::abs(o->transform.position().x - valve.x) < valve.view->activationDistance) ++count;
    }
    return count;
}

// Holds the Electron back from a valve until a fan has flown and there is time to run through.
void PassValve(const BotView& view, BotDecision& decision) {
    const float x = view.player.transform.position().x;
    Valve valve{};
    if (!NextValve(x, valve)) return;
    const std::string key = "valve" + std::to_string(static_cast<int>(valve.x));
    const int electrons = ElectronsAround(valve);
    // A new fan: its electrons appear all at once.
    double& lastCount = view.memory[key + ".electrons"];
    if (electrons > 0 && lastCount == 0) view.memory[key + ".fan"] = static_cast<double>(view.frame);
    lastCount = electrons;

    const float ahead = valve.x - x;
    if (decision.direction <= 0 || ahead < COMMITTED || ahead > valve.view->activationDistance + 2) return;
    // Standing still is only safe on the ground; in the air the general rules land the jump.
    if (!view.grounded) return;
    const auto fan = view.memory.find(key + ".fan");
    const float waitAt = valve.view->activationDistance - WAIT_BACK;
    if (fan == view.memory.end()) {
        // Not started yet: step up to where it starts, and wait there for the first fan.
        if (ahead < waitAt) decision.direction = 0;
        return;
    }
    const float since = static_cast<float>(view.frame - static_cast<int64_t>(fan->second)) / 60.0f;
    const float run = (ahead + CLEAR_PAST) / RUN_SPEED;
    const bool quiet = electrons == 0 && since >= valve.view->lifetime;
    const bool inTime = since + run + MARGIN_SECONDS <= valve.view->spawnInterval;
    if (quiet && inTime) return;
    // Wait where the electrons do not reach: step up to it in the quiet, back off if a step went too far.
    decision.jump = false;
    if (ahead < waitAt - 0.5f)
        decision.direction = -1;
    else if (ahead > waitAt + 0.3f && electrons == 0)
        decision.direction = 1;
    else
        decision.direction = 0;
}

// Where a circling electron will be `t` seconds from now.
Vec2 OrbitAt(const CircleMovement& orbit, float t) {
    const float a = orbit.angle + t * orbit.speed * static_cast<float>(orbit.spin);
    return {orbit.center.x + orbit.radius * std::cos(a), orbit.center.y + orbit.radius * std::sin(a)};
}

// True when a jump now, running at `direction`, meets the circling electron before it lands again.
bool JumpMeets(const CircleMovement& orbit, Vec2 from, int direction) {
    const float airTime = 2 * JUMP_SPEED / GRAVITY;
    for (float t = 0; t < airTime + 0.1f; t += ElectronMotion::FRAME) {
        const Vec2 me{from.x + static_cast<float>(direction) * RUN_SPEED * t,
                      from.y + JUMP_SPEED * t - 0.5f * GRAVITY * t * t};
        const Vec2 e = OrbitAt(orbit, t);
        if (std::abs(me.x - e.x) < ORBIT_CLEAR_X && std::abs(me.y - e.y) < ORBIT_CLEAR_Y) return true;
    }
    return false;
}

// Under a circling electron the Electron walks (its low arc passes over the head) and jumps only when
// the arc of the jump stays clear of it; it waits where it stands until then.
void PassOrbits(const BotView& view, BotDecision& decision) {
    if (!decision.jump || !view.grounded) return;
    const Vec3 p = view.player.transform.position();
    for (GameObject* enemy : SceneManager::Instance().FindAllWithTag("Enemy")) {
        const auto* orbit = enemy->GetComponent<CircleMovement>();
        if (!orbit) continue;
        if (std::abs(orbit->center.x - p.x) > orbit->radius + 2 * RUN_SPEED * JUMP_SPEED / GRAVITY) continue;
        if (!JumpMeets(*orbit, {p.x, p.y}, decision.direction)) continue;
        // A jump over it is not needed: walking on, the electron passes overhead. A flash up in its
        // path is waited for where the Electron stands, until the arc is clear.
        decision.jump = false;
        const bool wantsHeight = view.target.y - view.feet > 1.1f && std::abs(view.target.x - p.x) < 1.5f;
        if (wantsHeight) decision.direction = 0;
        return;
    }
}

} // namespace

void Level9Tactics(const BotView& view, BotDecision& decision) {
    PassValve(view, decision);
    PassOrbits(view, decision);
}
