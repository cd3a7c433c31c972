#include "gameplay/BaseInputController.h"
#include "gameplay/MovementView.h"
#include "gameplay/NegativeRadioWaveView.h"
#include "platform/GameObject.h"
#include "platform/Rigidbody2D.h"
#include "platform/SceneManager.h"
#include "support/BotTactics.h"

#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// Level 4's hot resistors halve the Electron's speed inside their reach, so a jump that starts in
// one, or crosses one, falls short. The bot waits at a pit's edge until no heat lies on the jump's
// path (a drifting one moves on), boards the moving platform only with a jump that comes down on it
// through the heat above it, shoots the plug it cannot outrun in the heat, and takes the long jump
// from a ledge above the heat that the general rules would not dare.
namespace {

using ElectronMotion::RUN_SPEED;
constexpr float GRAVITY = ElectronMotion::WORLD_GRAVITY;
// Room kept between the jump's path and a wave's reach.
constexpr float HEAT_MARGIN = 0.4f;
// How long a jump's path is checked against the heat, and in what steps.
constexpr float FLIGHT_SECONDS = 1.3f;
constexpr float FLIGHT_STEP = 0.05f;
// A plug this close ahead while the Electron is slowed is shot rather than jumped.
constexpr float SHOOT_RANGE = 4.5f;
// A moving platform this close ahead is boarded, not jumped over as a pit.
constexpr float PLATFORM_RANGE = 10.0f;
// How far inside a platform's ends the Electron comes down: a capsule that lands on the corner is
// knocked sideways, and nothing slows that drift afterwards.
constexpr float LANDING_MARGIN = 0.8f;
constexpr float STEP = ElectronMotion::FRAME;

struct Heat {
    Vec2 at;
    float vx;
    float reach;
};

struct Flight {
    float up;      // the jump's upward speed
    float gravity; // the Electron's own fall
};

// Every hot resistor of the scene, with its drift from the last frame.
std::vector<Heat> Heats(std::map<std::string, double>& memory) {
    std::vector<Heat> out;
    int index = 0;
    for (const auto& o : SceneManager::Instance().active().objects()) {
        auto* wave = o->GetComponent<NegativeRadioWaveView>();
        if (!wave || !o->activeInHierarchy()) continue;
        const Vec3 p = o->transform.position();
        const std::string key = "heat" + std::to_string(index++);
        const auto last = memory.find(key);
        const float vx = last == memory.end() ? 0 : (p.x - static_cast<float>(last->second)) * 60;
        memory[key] = p.x;
        out.push_back({{p.x, p.y}, vx, wave->activationDistance});
    }
    return out;
}

Flight FlightOf(const GameObject& player) {
    const auto* body = player.GetComponent<Rigidbody2D>();
    const auto* input = player.GetComponent<BaseInputController>();
    const float mass = body && body->mass() > 0 ? body->mass() : 1;
    return {(input ? input->jumpSpeed : 8) / mass, GRAVITY * (body ? body->gravityScale() : 1)};
}

float SpeedFactor(const GameObject& player) {
    const auto* input = player.GetComponent<BaseInputController>();
    return input ? input->dSpeed : 1;
}

// True when a running jump from here stays clear of every wave's reach, waves moving as they do.
bool JumpClearOfHeat(Vec3 p, int direction, float speed, Flight f, const std::vector<Heat>& heats) {
    for (float t = 0; t <= FLIGHT_SECONDS; t += FLIGHT_STEP) {
        const float x = p.x + static_cast<float>(direction) * speed * t;
        const float y = p.y + f.up * t - f.gravity * t * t / 2;
        for (const Heat& h : heats) {
            const float dx = x - (h.at.x + h.vx * t), dy = y - h.at.y;
            if (std::sqrt(dx * dx + dy * dy) < h.reach + HEAT_MARGIN) return false;
        }
    }
    return true;
}

bool SurfaceUnder(const std::vector<BotSurface>& surfaces, float x, float feet) {
    for (const BotSurface& s : surfaces)
        if (x >= s.left && x <= s.right && s.top <= feet + 0.05f) return true;
    return false;
}

const BotSurface* PlatformAhead(const std::vector<BotSurface>& surfaces, float x, int direction) {
    for (const BotSurface& s : surfaces) {
        if (!s.object->CompareTag("Platform")) continue;
        const float gap = ((direction > 0 ? s.left : s.right) - x) * static_cast<float>(direction);
        if (gap > -4 && gap < PLATFORM_RANGE) return &s;
    }
    return nullptr;
}

bool InHeat(float x, float y, float t, const std::vector<Heat>& heats) {
    for (const Heat& h : heats) {
        const float dx = x - (h.at.x + h.vx * t), dy = y - h.at.y;
        if (std::sqrt(dx * dx + dy * dy) <= h.reach) return true;
    }
    return false;
}

// True when a running jump from here comes down on the moving platform: the flight slowed where it
// crosses heat, the platform going back and forth between its ends meanwhile.
bool JumpLandsOnPlatform(Vec3 p, float feetBelow, int direction, Flight f, const std::vector<Heat>& heats,
                         const BotSurface& platform) {
    const auto* mover = platform.object->GetComponent<MovementView>();
    if (!mover) return false;
    float x = p.x, y = p.y, vy = f.up;
    float centre = platform.object->transform.position().x;
    float towards = mover->endPosition.x, from = mover->startPosition.x;
    const float speed = mover->linearSpeed1 * mover->deltaSpeed, half = (platform.right - platform.left) / 2;
    for (float t = 0; t < 2; t += STEP) {
        x += static_cast<float>(direction) * RUN_SPEED * (InHeat(x, y, t, heats) ? 0.5f : 1.0f) * STEP;
        vy -= f.gravity * STEP;
        y += vy * STEP;
        const float step = speed * STEP;
        if (std::abs(towards - centre) <= step) {
            centre = towards;
            std::swap(towards, from);
        } else {
            centre += towards > centre ? step : -step;
        }
        if (vy < 0 && y - feetBelow <= platform.top)
            return x >= centre - half + LANDING_MARGIN && x <= centre + half - LANDING_MARGIN;
    }
    return false;
}

// A pit the general rules think too wide can still be cleared from high up: the fall to a lower
// landing lasts longer than a jump on the level, and the run goes on meanwhile.
// Gives the near edge of the landing, or nothing.
std::optional<float> LandingInReachFromHigh(Vec3 p, float feet, int direction, float speed, Flight f,
                                            const std::vector<BotSurface>& surfaces) {
    const float dir = static_cast<float>(direction);
    for (const BotSurface& s : surfaces) {
        const float drop = feet - s.top;
        if (drop < 1.0f) continue;
        const float t = (f.up + std::sqrt(f.up * f.up + 2 * f.gravity * drop)) / f.gravity;
        const float reach = speed * t - 0.8f;
        const float nearEdge = (direction > 0 ? s.left : s.right) - p.x;
        if (nearEdge * dir > 0 && nearEdge * dir < reach) return p.x + nearEdge;
    }
    return std::nullopt;
}

} // namespace

void Level4Tactics(const BotView& view, BotDecision& decision) {
    const std::vector<Heat> heats = Heats(view.memory);
    const Vec3 p = view.player.transform.position();
    const float factor = SpeedFactor(view.player);
    // On the long jump from high up, keep running for the far side: the general rules would turn
    // back to the nearer ground the Electron has just left, in the heat.
    if (const auto carry = view.memory.find("carryTo"); carry != view.memory.end()) {
        const float to = static_cast<float>(carry->second),
                    carryDir = static_cast<float>(view.memory["carryDir"]);
        if (!view.grounded && (to - p.x) * carryDir > 0) {
            decision.direction = static_cast<int>(carryDir);
            return;
        }
        if (view.grounded) view.memory.erase(carry);
    }
    // Boarding the moving platform from the edge: only a jump that comes down on it, heat and all.
    const int towards = view.target.x > p.x ? 1 : -1;
    if (view.grounded && !view.player.transform.parent() &&
        !SurfaceUnder(view.surfaces, p.x + static_cast<float>(towards) * 0.8f, view.feet)) {
        if (const BotSurface* platform = PlatformAhead(view.surfaces, p.x, towards)) {
            decision.jump =
                JumpLandsOnPlatform(p, p.y - view.feet, towards, FlightOf(view.player), heats, *platform);
            if (decision.jump) decision.direction = towards;
            return;
        }
    }
    const int dir = decision.direction;
    if (dir == 0) return;

    // A plug coming through the heat cannot be outrun: the super weapon clears it.
    if (factor < 1) {
        for (GameObject* enemy : SceneManager::Instance().FindAllWithTag("Enemy")) {
            const Vec3 e = enemy->transform.position();
            const float ahead = (e.x - p.x) * static_cast<float>(dir);
            if (ahead > -1 && ahead < SHOOT_RANGE && std::abs(e.y - p.y) < 1.5f) decision.shoot = true;
        }
    }

    // Only the edge of a pit matters from here on.
    if (!view.grounded || view.player.transform.parent() ||
        SurfaceUnder(view.surfaces, p.x + static_cast<float>(dir) * 0.8f, view.feet))
        return;
    const Flight flight = FlightOf(view.player);
    if (!decision.jump) {
        if (const auto landing =
                LandingInReachFromHigh(p, view.feet, dir, RUN_SPEED * factor, flight, view.surfaces)) {
            decision.jump = true;
            view.memory["carryTo"] = *landing + static_cast<float>(dir) * 0.6f;
            view.memory["carryDir"] = dir;
        }
    }
    // Wait on this side, out of the heat's way, until the whole jump is clear of it.
    if (!JumpClearOfHeat(p, dir, RUN_SPEED * factor, flight, heats)) {
        decision.jump = false;
        decision.direction = 0;
        view.memory.erase("carryTo");
    }
}
