#include "gameplay/MovementView.h"
#include "gameplay/MovingWiresView.h"
#include "platform/GameObject.h"
#include "platform/SceneManager.h"
#include "support/BotTactics.h"

#include <algorithm>
#include <string>
#include <vector>

// Level 8, the energy sources: the bolts sweep like level 7's live cables, from deep in the floor to
// above the Electron's head, so level 7's way of running under one while it is high holds here too.
// What is new is the other half of a bolt's sweep: while it has sunk into the floor the bot runs over
// it instead of waiting for it to come up again.
namespace {

constexpr float PLAYER_HALF_WIDTH = ElectronMotion::HALF_WIDTH;
constexpr float BOLT_HALF = 0.15f;
constexpr float FOOT_ROOM = 0.2f;    // kept between the soles and a sunk bolt's top
constexpr float DECIDE_FROM = 1.8f;  // how far before a bolt's near end the bot decides to pass
constexpr float SPARE = 0.2f;        // seconds the bolt must stay down beyond the crossing
constexpr float NO_JUMP_FROM = 4.5f; // a jump begun nearer a bolt than this would come down on it

struct Bolt {
    const GameObject* object;
    float left, right, y, lowest, speed;
};

std::vector<Bolt> Bolts() {
    std::vector<Bolt> out;
    for (GameObject* o : SceneManager::Instance().FindAllWithTag("Enemy")) {
        auto* wire = o->GetComponent<MovingWiresView>();
        auto* mover = o->GetComponent<MovementView>();
        if (!wire || !mover) continue;
        const Vec3 p = o->transform.position();
        out.push_back({o, p.x, p.x + wire->wireLength, p.y,
                       std::min(mover->startPosition.y, mover->endPosition.y),
                       mover->linearSpeed1 * mover->deltaSpeed});
    }
    return out;
}

// Whether the bolt stays below the Electron's soles for the next `seconds`.
bool StaysSunk(const Bolt& bolt, bool rising, float feet, float seconds) {
    const float below = feet - FOOT_ROOM - BOLT_HALF;
    if (bolt.y > below) return false;
    const float v = std::max(bolt.speed, 0.1f);
    const float lowFor = rising ? (below - bolt.y) / v : (bolt.y - bolt.lowest + below - bolt.lowest) / v;
    return lowFor > seconds;
}

void RunOverSunkBolts(const BotView& view, BotDecision& decision, float x) {
    for (const Bolt& bolt : Bolts()) {
        const std::string key = "bolt " + bolt.object->name;
        const std::string over = key + " over";
        const auto last = view.memory.find(key);
        const bool rising = last == view.memory.end() ? true : bolt.y >= last->second;
        view.memory[key] = bolt.y;
        if (x - PLAYER_HALF_WIDTH > bolt.right) {
            view.memory.erase(over);
            continue;
        }
        if (view.target.x < bolt.left || decision.direction < 0) continue;
        const float toNear = bolt.left - (x + PLAYER_HALF_WIDTH);
        // The general rules jump an enemy ahead, and a bolt is one; a jump here would land under it or
        // into it, so the Electron stays on the floor and passes it by the timing below.
        if (toNear >= 0 && toNear < NO_JUMP_FROM && view.grounded) decision.jump = false;
        if (toNear > DECIDE_FROM) continue;
        const float crossing = (bolt.right - (x - PLAYER_HALF_WIDTH) + 0.2f) / ElectronMotion::RUN_SPEED;
        if (view.memory[over] == 0 && toNear >= 0 && view.grounded &&
            StaysSunk(bolt, rising, view.feet, crossing + SPARE))
            view.memory[over] = 1;
        if (view.memory[over] != 0) {
            decision.direction = 1;
            decision.jump = false;
        }
    }
}

} // namespace

void Level8Tactics(const BotView& view, BotDecision& decision) {
    Level7Tactics(view, decision);
    RunOverSunkBolts(view, decision, view.player.transform.position().x);
}
