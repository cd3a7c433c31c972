#include "gameplay/ImpulseOnProximityView.h"
#include "gameplay/MovementView.h"
#include "gameplay/MovingWiresView.h"
#include "platform/GameObject.h"
#include "platform/SceneManager.h"
#include "support/BotTactics.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

// Level 7, the engines: the updraft shafts are too wide for the general rules' jump, so the bot
// jumps in from the edge and keeps running while the wind carries it; the live cables that sweep up
// and down over the route are run under while they are high, waited out while they are low.
namespace {

constexpr float PLAYER_HALF_WIDTH = ElectronMotion::HALF_WIDTH;
constexpr float HEAD = 0.5f; // from the Electron's centre to the top of its collider
constexpr float CABLE_HALF = 0.15f;
constexpr float HEAD_ROOM = 0.25f; // kept between the head and a cable passed under
constexpr float RUN_SPEED = 5.0f;
constexpr float WAIT_BEFORE = 1.0f; // where the Electron waits, before a cable's near end
constexpr float DECIDE_FROM = 1.8f; // how far before a cable's near end the bot decides to pass

struct Shaft {
    float left, right; // the edges of the ground on either side
};

struct Cable {
    const GameObject* object;
    float left, right, y, lowest, highest, speed;
};

std::vector<float> VentsX() {
    std::vector<float> out;
    for (const auto& o : SceneManager::Instance().active().objects())
        if (o->activeInHierarchy() && o->GetComponent<ImpulseOnProximityView>())
            out.push_back(o->transform.position().x);
    std::sort(out.begin(), out.end());
    return out;
}

// Vents closer than a shaft's width together blow up one shaft; its edges are the ground around them.
std::vector<Shaft> Shafts(const BotView& view) {
    std::vector<Shaft> out;
    const std::vector<float> vents = VentsX();
    for (size_t i = 0; i < vents.size();) {
        size_t j = i;
        while (j + 1 < vents.size() && vents[j + 1] - vents[j] < 6)
            ++j;
        Shaft shaft{vents[i] - 3, vents[j] + 3};
        for (const BotSurface& s : view.surfaces) {
            if (s.right <= vents[i] && s.right > vents[i] - 5) shaft.left = std::max(shaft.left, s.right);
            if (s.left >= vents[j] && s.left < vents[j] + 5) shaft.right = std::min(shaft.right, s.left);
        }
        out.push_back(shaft);
        i = j + 1;
    }
    return out;
}

std::vector<Cable> Cables() {
    std::vector<Cable> out;
    for (GameObject* o : SceneManager::Instance().FindAllWithTag("Enemy")) {
        auto* wire = o->GetComponent<MovingWiresView>();
        auto* mover = o->GetComponent<MovementView>();
        if (!wire || !mover) continue;
        const Vec3 p = o->transform.position();
        out.push_back({o, p.x, p.x + wire->wireLength, p.y,
                       std::min(mover->startPosition.y, mover->endPosition.y),
                       std::max(mover->startPosition.y, mover->endPosition.y),
                       mover->linearSpeed1 * mover->deltaSpeed});
    }
    return out;
}

// Whether the cable stays clear above a running Electron's head for the next `seconds`.
bool StaysHigh(const Cable& cable, bool rising, float headTop, float seconds) {
    const float clear = headTop + HEAD_ROOM + CABLE_HALF;
    if (cable.y < clear) return false;
    const float v = std::max(cable.speed, 0.1f);
    const float highFor =
        rising ? (cable.highest - cable.y + cable.highest - clear) / v : (cable.y - clear) / v;
    return highFor > seconds;
}

void RideUpdrafts(const BotView& view, BotDecision& decision, float x) {
    for (const Shaft& shaft : Shafts(view)) {
        if (view.target.x < shaft.left) continue;
        // At the edge: jump in; the general rules would wait there for ground within a jump.
        if (view.grounded && x > shaft.left - 0.55f && x < shaft.left) {
            decision.direction = 1;
            decision.jump = true;
        }
        // Over the shaft: keep running with the wind, whatever landing looks nearer.
        if (!view.grounded && x >= shaft.left - 0.55f && x <= shaft.right + 0.3f) decision.direction = 1;
    }
}

void PassCables(const BotView& view, BotDecision& decision, float x, float y) {
    const float headTop = y + HEAD;
    for (const Cable& cable : Cables()) {
        const std::string key = "cable " + cable.object->name;
        const auto last = view.memory.find(key);
        const bool rising = last == view.memory.end() ? true : cable.y >= last->second;
        view.memory[key] = cable.y;
        if (view.target.x < cable.left || decision.direction < 0) continue;
        const float toNear = cable.left - (x + PLAYER_HALF_WIDTH);
        const bool under = x + PLAYER_HALF_WIDTH > cable.left && x - PLAYER_HALF_WIDTH < cable.right;
        if (under) {
            // Under it: no jump into it, straight on out.
            decision.jump = false;
            decision.direction = 1;
            continue;
        }
        if (toNear < 0 || toNear > DECIDE_FROM) continue;
        // Past it before it sweeps down: from here to beyond its far end at a run.
        const float crossing = (cable.right - (x - PLAYER_HALF_WIDTH) + 0.2f) / RUN_SPEED;
        const std::string going = key + " go";
        if (view.memory[going] == 0 && view.grounded && StaysHigh(cable, rising, headTop, crossing + 0.15f))
            view.memory[going] = 1;
        if (view.memory[going] != 0) {
            decision.direction = 1;
            decision.jump = false;
        } else {
            decision.jump = false;
            if (toNear < WAIT_BEFORE - PLAYER_HALF_WIDTH) decision.direction = 0;
        }
    }
    // A cable passed is decided afresh if the Electron ever comes back to it.
    for (const Cable& cable : Cables())
        if (x - PLAYER_HALF_WIDTH > cable.right) view.memory.erase("cable " + cable.object->name + " go");
}

} // namespace

void Level7Tactics(const BotView& view, BotDecision& decision) {
    const Vec3 p = view.player.transform.position();
    RideUpdrafts(view, decision, p.x);
    PassCables(view, decision, p.x, p.y);
}
