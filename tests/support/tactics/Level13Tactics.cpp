#include "gameplay/MovementView.h"
#include "platform/GameObject.h"
#include "platform/SceneManager.h"
#include "support/BotTactics.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

// Level 13, the chips: every bit freezes the Electron, and a frozen Electron drops straight down. The
// turning rings the chips throw and the bits looping over the alleys are read as on the capacitors
// level, whose tactics already time them. The bits racing along the data buses at head height are met
// here: before a jump (over a pit, onto a step) the bot follows each bus bit back and forth over the
// moments the Electron is in the air, and waits where it stands until the jump passes clear of it.
namespace {

using ElectronMotion::GRAVITY;
using ElectronMotion::JUMP_SPEED;
using ElectronMotion::RUN_SPEED;
constexpr float LOOK_AHEAD = 1.2f; // seconds: a jump's whole flight
constexpr float LOOK_STEP = 1.0f / 30;
constexpr float BODY_HALF_WIDTH = ElectronMotion::HALF_WIDTH, BODY_HALF_HEIGHT = 0.4225f,
                BODY_OFFSET_Y = 0.0775f;
constexpr float BIT_RADIUS = 0.26f;
constexpr float KEEP_CLEAR = 0.2f;
constexpr float NEAR = 9.0f; // only buses this close matter to the next steps

// A bit riding a bus: heading for `end` now, then back and forth between `start` and `end`.
struct BusBit {
    Vec2 at, start, end;
    float speed;
};

std::vector<BusBit> BusBits(const Vec3& player) {
    std::vector<BusBit> out;
    for (GameObject* o : SceneManager::Instance().FindAllWithTag("Electron")) {
        auto* mover = o->GetComponent<MovementView>();
        if (!mover || mover->linearSpeed1 <= 0) continue;
        const Vec3 p = o->transform.position();
        if (std::abs(p.x - player.x) > NEAR) continue;
        out.push_back({{p.x, p.y},
                       {mover->startPosition.x, mover->startPosition.y},
                       {mover->endPosition.x, mover->endPosition.y},
                       mover->linearSpeed1 * mover->deltaSpeed});
    }
    return out;
}

Vec2 Towards(Vec2 from, Vec2 to, float distance) {
    const Vec2 d = to - from;
    const float length = std::hypot(d.x, d.y);
    return length < 1e-5f ? from : from + d * (distance / length);
}

// Where the bit is `t` seconds from now: on to its end, then swinging between the two ends.
Vec2 Predict(const BusBit& bit, float t) {
    const float travel = bit.speed * t;
    const float toEnd = std::hypot(bit.end.x - bit.at.x, bit.end.y - bit.at.y);
    if (travel <= toEnd) return Towards(bit.at, bit.end, travel);
    const float leg = std::hypot(bit.end.x - bit.start.x, bit.end.y - bit.start.y);
    if (leg < 1e-5f) return bit.end;
    const float rest = travel - toEnd;
    const auto legs = static_cast<int>(rest / leg);
    const float along = rest - static_cast<float>(legs) * leg;
    return legs % 2 == 0 ? Towards(bit.end, bit.start, along) : Towards(bit.start, bit.end, along);
}

bool Touches(Vec2 body, Vec2 bit) {
    return std::abs(bit.x - body.x) < BODY_HALF_WIDTH + BIT_RADIUS + KEEP_CLEAR &&
           std::abs(bit.y - (body.y + BODY_OFFSET_Y)) < BODY_HALF_HEIGHT + BIT_RADIUS + KEEP_CLEAR;
}

// The Electron's way over the next moments for a run in `direction`, jumping first or not.
bool ClearOfBuses(const std::vector<BusBit>& bits, Vec3 p, int direction, bool jump) {
    for (float t = 0; t <= LOOK_AHEAD; t += LOOK_STEP) {
        const float x = p.x + static_cast<float>(direction) * RUN_SPEED * t;
        const float y = jump ? p.y + std::max(0.0f, JUMP_SPEED * t - GRAVITY * t * t / 2) : p.y;
        for (const BusBit& bit : bits)
            if (Touches({x, y}, Predict(bit, t))) return false;
    }
    return true;
}

} // namespace

void Level13Tactics(const BotView& view, BotDecision& decision) {
    Level5Tactics(view, decision);
    // In the air the way is already chosen; a riding Electron goes where the platform goes.
    if (!view.grounded || view.player.transform.parent()) return;
    const Vec3 p = view.player.transform.position();
    const std::vector<BusBit> bits = BusBits(p);
    if (bits.empty() || ClearOfBuses(bits, p, decision.direction, decision.jump)) {
        view.memory.erase("bus wait");
        return;
    }
    const int d = decision.direction;
    const bool waits = ClearOfBuses(bits, p, 0, false);
    if (std::getenv("ZV_BOT_TRACE") && view.memory.emplace("bus wait", 1).second)
        std::printf("  %lld level 13: %s for the bus bit\n", static_cast<long long>(view.frame),
                    waits ? "waits" : "backs off");
    decision.jump = false;
    decision.direction = waits || d == 0 ? 0 : -d;
}
