#include "gameplay/CircleMovement.h"
#include "gameplay/MovementView.h"
#include "platform/BoxCollider2D.h"
#include "platform/GameObject.h"
#include "platform/Rigidbody2D.h"
#include "platform/SceneManager.h"
#include "support/BotTactics.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

// Level 3 is a field of antennas: plugs orbit the mast tops and ground waves run to and fro along the
// floor. A player watches them and goes when the way is clear; so does the bot. It looks a little ahead
// along the move the general rules chose and, when that move would meet an orbiting plug or a ground
// wave (or fall into a pit), picks the first of a few other moves that stays clear: the same run with
// or without a jump, waiting where it stands, or stepping back.
namespace {

constexpr float HORIZON = 1.6f; // seconds looked ahead
constexpr float STEP = ElectronMotion::FRAME;
using ElectronMotion::GRAVITY;
using ElectronMotion::JUMP_SPEED;
using ElectronMotion::RUN_SPEED;
// The Electron's capsule about its position: half its width, its feet below and its top above.
constexpr float PLAYER_HALF_WIDTH = ElectronMotion::HALF_WIDTH, PLAYER_FEET = ElectronMotion::FEET,
                PLAYER_TOP = 0.5f;
// Room kept between the Electron and a hazard, for the plugs' turning boxes and rounding.
constexpr float CLEARANCE = 0.2f;
// Feet lower than this are in a pit: nothing in the level stands that low.
constexpr float PIT_DEPTH = 0.5f;

// A hazard's path over the next moments, as the components that move it will move it.
struct Hazard {
    float halfWidth, halfHeight;
    struct Orbit {
        Vec2 center;
        float radius, angle, turnRate; // radians per second, signed by the spin
    };
    std::optional<Orbit> orbit;
    Vec2 position{};
    Vec2 start{}, end{};
    float speed = 0; // units per second along a to-and-fro path

    Vec2 At(float t) const {
        if (orbit) {
            const float a = orbit->angle + orbit->turnRate * t;
            return {orbit->center.x + orbit->radius * std::cos(a),
                    orbit->center.y + orbit->radius * std::sin(a)};
        }
        // To and fro between the two ends at a constant speed, turning at each end.
        Vec2 p = position, to = end, from = start;
        float left = speed * t;
        for (int turns = 0; turns < 4 && left > 0; ++turns) {
            const Vec2 d{to.x - p.x, to.y - p.y};
            const float length = std::sqrt(d.x * d.x + d.y * d.y);
            if (length >= left) {
                const float k = length > 0 ? left / length : 0;
                return {p.x + d.x * k, p.y + d.y * k};
            }
            left -= length;
            p = to;
            std::swap(to, from);
        }
        return p;
    }
};

std::vector<Hazard> Hazards() {
    std::vector<Hazard> out;
    for (GameObject* enemy : SceneManager::Instance().FindAllWithTag("Enemy")) {
        if (!enemy->activeInHierarchy()) continue;
        const auto* box = enemy->GetComponent<BoxCollider2D>();
        const Vec2 size = box ? box->size() : Vec2{1, 1};
        Hazard h{size.x / 2, size.y / 2, std::nullopt};
        h.position = enemy->transform.position().xy();
        if (auto* orbit = enemy->GetComponent<CircleMovement>()) {
            // A plug turns as it circles: its box may lie any way round.
            h.halfWidth = h.halfHeight = std::max(size.x, size.y) / 2;
            h.orbit = Hazard::Orbit{orbit->center.xy(), orbit->radius, orbit->angle,
                                    orbit->speed * static_cast<float>(orbit->spin)};
        } else if (auto* mover = enemy->GetComponent<MovementView>()) {
            h.start = mover->startPosition.xy();
            h.end = mover->endPosition.xy();
            h.speed = mover->linearSpeed1 * mover->deltaSpeed;
        }
        out.push_back(h);
    }
    return out;
}

// The top of the highest surface under x that the feet, coming down from `from` to `to`, land on.
std::optional<float> Landing(const std::vector<BotSurface>& surfaces, float x, float from, float to) {
    std::optional<float> best;
    for (const BotSurface& s : surfaces)
        if (x >= s.left && x <= s.right && s.top <= from + 0.05f && s.top >= to - 0.05f &&
            (!best || s.top > *best))
            best = s.top;
    return best;
}

// Seconds until the move (held direction, and a jump now or not) meets a hazard or, with `pits`, drops
// into a pit; HORIZON when it stays clear that long.
float TimeToHarm(const BotView& view, const std::vector<Hazard>& hazards, int direction, bool jump,
                 bool pits) {
    const Vec3 p = view.player.transform.position();
    const auto* body = view.player.GetComponent<Rigidbody2D>();
    float x = p.x, y = p.y;
    float vy = jump && view.grounded ? JUMP_SPEED : (body && !view.grounded ? body->velocity().y : 0);
    // A knock from a mover leaves the body sliding (the Electron has no friction) on top of its run.
    const float drift = body ? body->velocity().x : 0;
    bool airborne = !view.grounded || jump;
    for (float t = STEP; t <= HORIZON; t += STEP) {
        x += (static_cast<float>(direction) * RUN_SPEED + drift) * STEP;
        const float feetBefore = y - PLAYER_FEET;
        if (!airborne && !Landing(view.surfaces, x, feetBefore, feetBefore - 0.1f)) airborne = true;
        if (airborne) {
            vy -= GRAVITY * STEP;
            y += vy * STEP;
            if (vy < 0)
                if (auto top = Landing(view.surfaces, x, feetBefore, y - PLAYER_FEET)) {
                    y = *top + PLAYER_FEET;
                    vy = 0;
                    airborne = false;
                }
        }
        if (pits && y - PLAYER_FEET < PIT_DEPTH) return t;
        const float centreY = y + (PLAYER_TOP - PLAYER_FEET) / 2;
        const float halfHeight = (PLAYER_TOP + PLAYER_FEET) / 2;
        for (const Hazard& h : hazards) {
            const Vec2 e = h.At(t);
            if (std::abs(e.x - x) < h.halfWidth + PLAYER_HALF_WIDTH + CLEARANCE &&
                std::abs(e.y - centreY) < h.halfHeight + halfHeight + CLEARANCE)
                return t;
        }
    }
    return HORIZON;
}

} // namespace

void Level3Tactics(const BotView& view, BotDecision& decision) {
    const auto hazards = Hazards();
    if (hazards.empty()) return;
    const int dir = decision.direction;
    // The general rules' own move is only questioned for the hazards: they know their way over pits,
    // which the run they are about to jump would seem to fall into.
    const float chosen = TimeToHarm(view, hazards, dir, decision.jump, false);
    // In the air the general rules steer the landing; only a move begun on the ground is reconsidered.
    if (chosen >= HORIZON || !view.grounded) return;
    struct Option {
        int direction;
        bool jump;
    };
    // Forward first, then waiting, then a step back; each tried as a run and as a jump.
    const int ahead = dir != 0 ? dir : (view.target.x > view.player.transform.position().x ? 1 : -1);
    const std::array<Option, 6> options = {
        Option{ahead, !decision.jump || dir == 0},
        Option{ahead, decision.jump && dir != 0},
        Option{0, false},
        Option{0, true},
        Option{-ahead, false},
        Option{-ahead, true},
    };
    Option best{dir, decision.jump};
    float bestTime = TimeToHarm(view, hazards, dir, decision.jump, true);
    for (const Option& o : options) {
        const float t = TimeToHarm(view, hazards, o.direction, o.jump, true);
        if (t > bestTime + 1e-4f) {
            best = o;
            bestTime = t;
        }
        if (t >= HORIZON) break;
    }
    if (std::getenv("ZV_BOT_TRACE") && (best.direction != dir || best.jump != decision.jump))
        std::printf("  %lld antennas: harm in %.2f s, now %d%s (clear for %.2f s)\n",
                    static_cast<long long>(view.frame), chosen, best.direction, best.jump ? " jump" : "",
                    bestTime);
    decision.direction = best.direction;
    decision.jump = best.jump;
}
