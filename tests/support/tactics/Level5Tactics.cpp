#include "gameplay/SpiralMovement.h"
#include "gameplay/SpiralSpawnerAndMoverView.h"
#include "platform/GameObject.h"
#include "platform/SceneManager.h"
#include "support/BotTactics.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

// Level 5, the capacitors: dischargers throw rings of charges that freeze the Electron (a frozen
// Electron drops straight down, so a freeze over a pit is a fall), and corkscrew shots loop in place
// over the path. Before each step the bot looks where the rings and loops will be along the way it
// means to go, as a player reads the rhythm of a discharger: when that way meets a charge, it waits
// where it stands, or backs off if even that is in the way.
namespace {

using ElectronMotion::FRAME;
using ElectronMotion::GRAVITY;
using ElectronMotion::JUMP_SPEED;
using ElectronMotion::RUN_SPEED;
constexpr float LOOK_AHEAD = 1.6f; // seconds: long enough to cross a ring's reach at a run
constexpr float LOOK_STEP = 1.0f / 30;
// The Electron's capsule about its position, and the room the bot keeps from a charge.
constexpr float BODY_HALF_WIDTH = ElectronMotion::HALF_WIDTH, BODY_HALF_HEIGHT = 0.4225f,
                BODY_OFFSET_Y = 0.0775f;
constexpr float KEEP_CLEAR = 0.3f;
constexpr float CHARGE_RADIUS = 0.22f, CORKSCREW_RADIUS = 0.18f;
// Only hazards this close matter to the next steps.
constexpr float NEAR = 12.0f;

struct Ring {
    Vec2 centre;
    const SpiralSpawnerAndMoverView* spawner;
    std::string key; // the memory entry of the ring's start
};

struct Loop {
    Vec2 at;
    const SpiralMovement* mover;
    Vec2 forward;
};

struct Hazards {
    std::vector<Ring> rings;
    std::vector<Loop> loops;
    double now = 0; // seconds, from the frame count
};

float SpiralTime(const SpiralSpawnerAndMoverView& s) {
    return s.moveSpeed > 0 ? s.spiralDistance / s.moveSpeed : 0;
}

float Cycle(const SpiralSpawnerAndMoverView& s) {
    return std::max(s.spawnDelay + s.lifeTime, 0.1f);
}

// Finds the dischargers and loops near the Electron, and dates each discharger's ring from a charge
// still on its way out (its distance from the discharger tells how long ago the ring was thrown).
Hazards Look(const BotView& view) {
    Hazards h;
    h.now = static_cast<double>(view.frame) * FRAME;
    const Vec3 p = view.player.transform.position();
    const auto charges = SceneManager::Instance().FindAllWithTag("Electron");
    int index = 0;
    for (const auto& o : SceneManager::Instance().active().objects()) {
        if (!o->activeInHierarchy()) continue;
        if (auto* s = o->GetComponent<SpiralSpawnerAndMoverView>()) {
            const Vec3 c = o->transform.position();
            const std::string key = "ring " + std::to_string(index++);
            const float reach = s->spawnRadius + s->spiralDistance;
            for (GameObject* charge : charges) {
                const Vec3 q = charge->transform.position();
                const float r = std::hypot(q.x - c.x, q.y - c.y);
                if (r > reach - 0.02f || r < s->spawnRadius - 0.02f) continue;
                view.memory[key] = h.now - static_cast<double>((r - s->spawnRadius) / s->moveSpeed);
                break;
            }
            if (std::abs(c.x - p.x) < NEAR) h.rings.push_back({{c.x, c.y}, s, key});
        }
        if (auto* m = o->GetComponent<SpiralMovement>()) {
            const Vec3 c = o->transform.position();
            const float facing = o->transform.eulerAngles().z * kDegToRad;
            if (std::abs(c.x - p.x) < NEAR)
                h.loops.push_back({{c.x, c.y}, m, {std::cos(facing), std::sin(facing)}});
        }
    }
    return h;
}

bool Touches(Vec2 body, Vec2 hazard, float radius) {
    return std::abs(hazard.x - body.x) < BODY_HALF_WIDTH + radius + KEEP_CLEAR &&
           std::abs(hazard.y - (body.y + BODY_OFFSET_Y)) < BODY_HALF_HEIGHT + radius + KEEP_CLEAR;
}

// Whether some charge of the rings or some loop meets the Electron at `body`, `t` seconds from now.
bool Meets(const Hazards& h, const BotView& view, Vec2 body, float t) {
    for (const Ring& ring : h.rings) {
        const auto known = view.memory.find(ring.key);
        if (known == view.memory.end()) continue;
        const SpiralSpawnerAndMoverView& s = *ring.spawner;
        const float spiral = SpiralTime(s), cycle = Cycle(s);
        // The ring out now and the next two.
        for (int k = 0; k < 3; ++k) {
            const float age = static_cast<float>(h.now - known->second) + t - static_cast<float>(k) * cycle;
            if (age < 0 || age > spiral + s.lifeTime) continue;
            const float out = std::min(age, spiral);
            const float r = s.spawnRadius + s.moveSpeed * out;
            const float turn = SpiralSpawnerAndMoverView::TURN_DEGREES_PER_SECOND * out;
            for (int32_t i = 0; i < s.numberOfObjects; ++i) {
                const float a = (s.RingAngle(i) + turn) * kDegToRad;
                if (Touches(body, ring.centre + Vec2{std::cos(a), std::sin(a)} * r, CHARGE_RADIUS))
                    return true;
            }
        }
    }
    for (const Loop& loop : h.loops) {
        const SpiralMovement& m = *loop.mover;
        if (m.spiralSpeed == 0) continue;
        // The loop's velocity turns at spiralSpeed: its path is a circle carried along `forward`.
        const float a = m.time * m.spiralSpeed, b = a + m.spiralSpeed * t, k = m.spiralRadius / m.spiralSpeed;
        const Vec2 at = loop.at + loop.forward * (m.speed * t) +
                        Vec2{k * (std::sin(b) - std::sin(a)), -k * (std::cos(b) - std::cos(a))};
        if (Touches(body, at, CORKSCREW_RADIUS)) return true;
    }
    return false;
}

// The Electron's way over the next moments for a run in `direction`, jumping first or not.
bool SafeWay(const Hazards& h, const BotView& view, int direction, bool jump) {
    const Vec3 p = view.player.transform.position();
    for (float t = 0; t <= LOOK_AHEAD; t += LOOK_STEP) {
        const float x = p.x + static_cast<float>(direction) * RUN_SPEED * t;
        const float y = jump ? p.y + std::max(0.0f, JUMP_SPEED * t - GRAVITY * t * t / 2) : p.y;
        if (Meets(h, view, {x, y}, t)) return false;
    }
    return true;
}

bool GroundAhead(const BotView& view, int direction) {
    const float x = view.player.transform.position().x + static_cast<float>(direction) * 0.8f;
    for (const BotSurface& s : view.surfaces)
        if (x >= s.left && x <= s.right && s.top <= view.feet + 0.05f && s.top > view.feet - 0.3f)
            return true;
    return false;
}

} // namespace

void Level5Tactics(const BotView& view, BotDecision& decision) {
    const Hazards h = Look(view);
    // In the air the way is already chosen; a riding Electron goes where the platform goes.
    if (!view.grounded || view.player.transform.parent() || (h.rings.empty() && h.loops.empty())) return;
    const int d = decision.direction;
    struct Choice {
        int direction;
        bool jump;
    };
    std::vector<Choice> choices = {{d, decision.jump}};
    // A jump over a loop's shot only leaps into it: on flat ground the run alone may pass beneath.
    if (decision.jump && GroundAhead(view, d)) choices.push_back({d, false});
    choices.push_back({0, false});
    if (d != 0) choices.push_back({-d, false});
    for (const Choice& c : choices) {
        if (!SafeWay(h, view, c.direction, c.jump)) continue;
        if ((c.direction != decision.direction || c.jump != decision.jump) && std::getenv("ZV_BOT_TRACE"))
            std::printf("  %lld level 5: %s\n", static_cast<long long>(view.frame),
                        c.direction == 0 ? "waits for the charges"
                                         : (c.direction == d ? "runs under" : "backs off"));
        decision.direction = c.direction;
        decision.jump = c.jump;
        return;
    }
}
