#include "gameplay/ScatterElectronView.h"
#include "platform/GameObject.h"
#include "platform/Rigidbody2D.h"
#include "platform/SceneManager.h"
#include "support/BotTactics.h"

#include <cmath>
#include <string>

// Level 2 is built around live fuses that throw pieces in bursts while the Electron is near. The way
// past one is the way a player learns it: walk up until it starts, stand back while the pieces fly,
// then run past in the quiet before the next burst.
namespace {

using ElectronMotion::RUN_SPEED;
// Where the Electron waits: inside the reach that starts the bursts, outside the pieces' flight.
constexpr float WAIT_BACK = 1.0f;
// Once this close the run is on: stopping here would stand in the pieces' way.
constexpr float COMMITTED = 3.0f;
// Far enough past the fuse that the next burst's pieces fall behind.
constexpr float CLEAR_PAST = 2.5f;
// Spare time in the window, for the jumps and the start of the run.
constexpr float MARGIN_SECONDS = 0.35f;

struct Fuse {
    float x, y;
    const ScatterElectronView* view;
};

// The next fuse on the way right, if the Electron has not passed it yet.
bool NextFuse(float x, Fuse& out) {
    bool found = false;
    for (const auto& o : SceneManager::Instance().active().objects()) {
        const auto* view = o->GetComponent<ScatterElectronView>();
        if (!view || !o->activeInHierarchy()) continue;
        const Vec3 p = o->transform.position();
        if (p.x + CLEAR_PAST < x) continue;
        if (!found || p.x < out.x) out = {p.x, p.y, view};
        found = true;
    }
    return found;
}

// Thrown pieces still flying or rolling near the fuse.
int PiecesAround(const Fuse& fuse) {
    int count = 0;
    for (GameObject* o : SceneManager::Instance().FindAllWithTag("Enemy")) {
        const auto* body = o->GetComponent<Rigidbody2D>();
        if (!body || body->bodyType() != RigidbodyType2D::Dynamic || o->IsDestroying()) continue;
        const Vec3 p = o->transform.position();
        if (std::abs(p.x - fuse.x) < fuse.view->activationDistance) ++count;
    }
    return count;
}

} // namespace

void Level2Tactics(const BotView& view, BotDecision& decision) {
    const float x = view.player.transform.position().x;
    Fuse fuse{};
    if (!NextFuse(x, fuse)) return;
    const std::string key = "fuse" + std::to_string(static_cast<int>(fuse.x));
    const int pieces = PiecesAround(fuse);
    // A new burst: the pieces appear all at once.
    double& lastCount = view.memory[key + ".pieces"];
    if (pieces > 0 && lastCount == 0) view.memory[key + ".burst"] = static_cast<double>(view.frame);
    lastCount = pieces;

    const float ahead = fuse.x - x;
    if (decision.direction <= 0 || ahead < COMMITTED || ahead > fuse.view->activationDistance + 2) return;
    // Standing still is only safe on the ground; in the air the general rules land the jump.
    if (!view.grounded) return;
    const auto burst = view.memory.find(key + ".burst");
    const float waitAt = fuse.view->activationDistance - WAIT_BACK;
    if (burst == view.memory.end()) {
        // Not started yet: step up to where it starts, and wait there for the first burst.
        if (ahead < waitAt) decision.direction = 0;
        return;
    }
    const float since = static_cast<float>(view.frame - static_cast<int64_t>(burst->second)) / 60.0f;
    const float run = (ahead + CLEAR_PAST) / RUN_SPEED;
    const bool quiet = pieces == 0 && since >= fuse.view->lifetime;
    const bool inTime = since + run + MARGIN_SECONDS <= fuse.view->spawnInterval;
    if (quiet && inTime) return;
    // Wait where the pieces do not reach, backing off if the last step went too far.
    decision.jump = false;
    decision.direction = ahead < waitAt - 0.5f ? -1 : 0;
}
