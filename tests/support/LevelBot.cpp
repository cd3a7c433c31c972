#include "support/LevelBot.h"

#include "foundation/ScenesEnum.h"
#include "gameplay/BulletHellMovementView.h"
#include "platform/BoxCollider2D.h"
#include "platform/GameObject.h"
#include "platform/InputTimeline.h"
#include "platform/Rigidbody2D.h"
#include "platform/SceneManager.h"
#include "platform/SpriteRenderer.h"
#include "support/LevelLayout.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>

namespace {

// From the player's centre down to the bottom of its collider (its feet).
constexpr float PLAYER_FEET = ElectronMotion::FEET;
// The bot's rules measure heights from this far above the feet (half the reach of feet to halo).
constexpr float PLAYER_WAIST = 0.5f;
// Frames after the scene appears before its buttons are pressed: its panels must have settled.
constexpr int64_t MENU_WAIT = 30;
constexpr int64_t START_WAIT = 30;
// The main weapon's keyboard rate is one shot per 0.5 s.
constexpr int64_t SHOT_FRAMES = 31;
// Near enough to the boss for the shots to reach it through its fans, far enough to dodge them.
constexpr float BOSS_SHOOTING_DISTANCE = 7.0f;
// A running jump from level ground covers about 5 units in about a second.
constexpr float JUMP_REACH = 4.3f;
constexpr int64_t JUMP_FRAMES = 70;
// The Electron's fall (gravity 9.81 scaled by 1.6) and run speed, for steering in the air.
using ElectronMotion::GRAVITY;
using ElectronMotion::RUN_SPEED;
constexpr float EDGE_MARGIN = 0.4f;
constexpr float MAX_DROP = 8.0f;
constexpr float BACK_COST = 1.0f; // how much a landing behind is worth less than one ahead
// How far before a higher ledge the jump onto it starts.
constexpr float CLIMB_REACH = 2.4f;

// What the Electron can stand on, where it is now: ground, steps, ledges and the platforms.
// `lastX` keeps each surface's position from the previous frame, which gives its motion.
std::vector<BotSurface> Surfaces(std::map<std::string, float>& lastX) {
    std::vector<BotSurface> out;
    for (const auto& o : SceneManager::Instance().active().objects()) {
        if (!LevelLayout::IsStandable(*o)) continue;
        auto* box = o->GetComponent<BoxCollider2D>();
        const Vec3 p = o->transform.position();
        const Vec2 s = box->size();
        const auto last = lastX.find(o->name);
        const float vx = last == lastX.end() ? 0 : (p.x - last->second) * 60;
        lastX[o->name] = p.x;
        out.push_back({p.x - s.x / 2, p.x + s.x / 2, p.y + s.y / 2, p.y - s.y / 2, vx, o.get()});
    }
    return out;
}

// The highest surface under x whose top is below `feet`, if any: where a walk or fall ends.
std::optional<BotSurface> Below(const std::vector<BotSurface>& surfaces, float x, float feet) {
    std::optional<BotSurface> best;
    for (const BotSurface& s : surfaces)
        if (x >= s.left && x <= s.right && s.top <= feet + 0.05f && (!best || s.top > best->top)) best = s;
    return best;
}

// Falling with nothing beneath: steer to the surface that can still be reached before the feet pass
// its top, the one ahead first.
int Land(Vec3 p, float vy, int direction, const std::vector<BotSurface>& surfaces) {
    const float feet = p.y - PLAYER_FEET;
    std::optional<float> best;
    float bestCost = 0, bestTop = 0;
    for (const BotSurface& s : surfaces) {
        const float drop = feet - s.top;
        if (drop < 0 || drop > MAX_DROP) continue;
        // Time until the feet fall to the top: drop = -vy t + g t^2 / 2.
        const float t = (vy + std::sqrt(vy * vy + 2 * GRAVITY * drop)) / GRAVITY;
        // A moving platform is met where it will be then.
        const float left = s.left + s.vx * t, right = s.right + s.vx * t;
        const float to = p.x < left + EDGE_MARGIN    ? left + EDGE_MARGIN - p.x
                         : p.x > right - EDGE_MARGIN ? right - EDGE_MARGIN - p.x
                                                     : 0.0f;
        if (std::abs(to) > RUN_SPEED * t) continue;
        // The highest surface in reach wins: landing lower loses the climb.
        const float cost = std::abs(to) + (to * static_cast<float>(direction) >= 0 ? 0.0f : BACK_COST);
        if (!best || s.top > bestTop + 0.01f || (std::abs(s.top - bestTop) <= 0.01f && cost < bestCost)) {
            best = to;
            bestCost = cost;
            bestTop = s.top;
        }
    }
    // Already above it: carry on the way the Electron was going.
    if (!best || *best == 0.0f) return direction;
    return *best > 0 ? 1 : -1;
}

bool IsGrounded(const Rigidbody2D& body) {
    return std::abs(body.velocity().y) < 0.2f;
}

// How soon the boss's fan bullets meet the Electron if it steers `direction` from now, jumping from the
// ground or not (a second ahead at most, the length of a jump it cannot take back): each bullet flown on
// as it flies, weave included, the Electron rising and falling to `floor` (its centre's lowest height).
float FansMeetIn(const GameObject& player, int direction, bool jump, float vy, float floor) {
    constexpr float LOOK = 1.0f, STEP = ElectronMotion::FRAME, BULLET_RADIUS = 0.2f, MARGIN = 0.15f;
    const Vec3 p = player.transform.position();
    const float rise = jump ? ElectronMotion::JUMP_SPEED : vy;
    float soonest = LOOK + STEP;
    for (const auto& o : SceneManager::Instance().active().objects()) {
        const auto* fan = o->GetComponent<BulletHellMovementView>();
        if (!fan || o->IsDestroying() || !o->activeInHierarchy()) continue;
        Vec2 b = o->transform.position().xy();
        const Vec2 across{-fan->direction.y, fan->direction.x};
        float age = fan->time;
        for (float t = STEP; t < soonest; t += STEP) {
            age += STEP;
            b = b + fan->direction * (fan->speed * STEP) +
                across * (std::sin(age * fan->waveFrequency) * fan->waveAmplitude * STEP);
            const float x = p.x + static_cast<float>(direction) * RUN_SPEED * t;
            const float y = std::max(std::min(floor, p.y), p.y + rise * t - GRAVITY * t * t / 2);
            const float reach = BULLET_RADIUS + MARGIN;
            if (std::abs(b.x - x) < ElectronMotion::HALF_WIDTH + reach && b.y > y - PLAYER_FEET - reach &&
                b.y < y + 0.5f + reach) {
                soonest = t;
                break;
            }
        }
    }
    return soonest;
}

} // namespace

LevelBot::LevelBot(const std::string& levelMap, int level)
    : levelScene(ScenesEnum::gameplayScenes.at(static_cast<size_t>(level - 1))),
      tactics(TacticsForLevel(level)), dodgesFans(BossFansAreDodged(level)) {
    std::ifstream in(levelMap);
    const nlohmann::json map = nlohmann::json::parse(in);
    const float ppu = 32, height = map["height"].get<float>();
    for (const auto& layer : map["layers"])
        for (const auto& o : layer["objects"])
            if (o["type"] == "Coin")
                flashes.push_back({o["x"].get<float>() / ppu, height - o["y"].get<float>() / ppu});
}

void LevelBot::Emit(int64_t frame, nlohmann::json event) {
    event["frame"] = frame;
    recorded["events"].push_back(event);
    frameEvents.push_back(std::move(event));
}

void LevelBot::Hold(int64_t frame, const std::string& key, bool down) {
    if (held.contains(key) == down) return;
    if (down)
        held.insert(key);
    else
        held.erase(key);
    Emit(frame, {{down ? "press" : "release", key}});
}

void LevelBot::Tap(int64_t frame, const std::string& key) {
    Emit(frame, {{"key", key}});
}

void LevelBot::Click(int64_t frame, const std::string& name) {
    Emit(frame, {{"click", name}});
}

void LevelBot::Play(int64_t frame) {
    const std::string& name = SceneManager::Instance().activeSceneName();
    if (name != sceneName) {
        sceneName = name;
        sceneFrame = frame;
        for (const std::string& key : std::set<std::string>(held))
            Hold(frame, key, false);
    }
    const int64_t age = frame - sceneFrame;
    if (name == "MainMenu" && age == MENU_WAIT) Click(frame, "PlayButton");
    // The start panel also greets the level again after a fall.
    if ((name == levelScene || name == "GameplaySuperBoss") && age >= START_WAIT &&
        frame - lastClick > START_WAIT && SceneManager::Instance().Find("StartButton")) {
        Click(frame, "StartButton");
        lastClick = frame;
    }
    if (age > START_WAIT + 1) {
        if (name == levelScene) PlayLevel(frame);
        if (name == "GameplaySuperBoss") PlayBoss(frame);
    }
    // The same path a replay takes: the timeline reader turns this frame's events into input.
    std::string error;
    feed.Parse(nlohmann::json{{"events", frameEvents}}.dump(), error);
    feed.Apply(frame);
    frameEvents = nlohmann::json::array();
}

void LevelBot::Steer(int64_t frame, int direction) {
    Hold(frame, "RightArrow", direction > 0);
    Hold(frame, "LeftArrow", direction < 0);
}

std::optional<LevelBot::Move> LevelBot::RidePlatform(int64_t frame, const GameObject& player, Vec2 target,
                                                     int direction, float feet,
                                                     const std::vector<BotSurface>& surfaces) {
    const Vec3 p = player.transform.position();
    const float dir = static_cast<float>(direction);
    for (const BotSurface& platform : surfaces) {
        if (!platform.object->CompareTag("Platform")) continue;
        const float vx = platform.vx, top = platform.top;
        const float nearEdge = direction > 0 ? platform.left : platform.right;
        const float farEdge = direction > 0 ? platform.right : platform.left;
        const bool riding = player.transform.parent() == &platform.object->transform;
        if (riding && (target.x - farEdge) * dir > 0.3f) {
            // Off the far end only while the platform carries the Electron towards the landing.
            const bool landing = Below(surfaces, farEdge + dir * 2.5f, feet + 0.6f).has_value();
            const float toEdge = (farEdge - p.x) * dir;
            if (landing && vx * dir >= 0) return Move{direction, toEdge < 0.9f && frame - lastJump > 6};
            return Move{toEdge > 0.8f ? direction : (toEdge < 0.4f ? -direction : 0), false};
        }
        // Boarding from the ground: wait at the edge until the platform's near end comes close.
        const float gap = (nearEdge - p.x) * dir;
        if (!riding && gap > 0 && gap < 6 && std::abs(feet - top) < 1.0f && (target.x - nearEdge) * dir > 0 &&
            !Below(surfaces, p.x + dir * 0.8f, feet)) {
            if (!Below(surfaces, p.x + dir * 0.3f, feet)) direction = 0;
            return Move{direction, gap < 3.0f && vx * dir <= 0.5f};
        }
    }
    return std::nullopt;
}

void LevelBot::PlayLevel(int64_t frame) {
    GameObject* player = SceneManager::Instance().FindWithTag("Player");
    if (!player) return;
    auto* body = player->GetComponent<Rigidbody2D>();
    const Vec3 p = player->transform.position();
    const float feet = p.y - PLAYER_FEET;

    // The next flash still in the scene, in the map's order; then the chest.
    const auto coins = SceneManager::Instance().FindAllWithTag("Coin");
    std::optional<Vec2> target;
    for (const Vec2& f : flashes) {
        for (GameObject* c : coins) {
            const Vec3 cp = c->transform.position();
            if (std::abs(cp.x - f.x) < 0.3f && std::abs(cp.y - f.y) < 0.3f) target = f;
        }
        if (target) break;
    }
    if (!target) {
        GameObject* chest = SceneManager::Instance().FindWithTag("Chest");
        if (!chest) return;
        target = Vec2{chest->transform.position().x, chest->transform.position().y};
    }
    // Flashes up on the island are reached through the teleport gate on the ground.
    if (target->y > 8 && feet + PLAYER_WAIST < 7) {
        for (GameObject* gate : SceneManager::Instance().FindAllWithTag("Teleport"))
            if (gate->transform.position().y < 5) target = Vec2{gate->transform.position().x, 3};
    }

    const float dx = target->x - p.x;
    if (std::getenv("ZV_BOT_TRACE") && frame % (std::getenv("ZV_BOT_TRACE")[0] == '2' ? 4 : 30) == 0)
        std::printf("  %lld target (%.1f, %.1f) from (%.2f, %.2f) v (%.2f, %.2f)%s\n",
                    static_cast<long long>(frame), target->x, target->y, p.x, p.y, body->velocity().x,
                    body->velocity().y, player->transform.parent() ? " riding" : "");
    int direction = std::abs(dx) < 0.15f ? 0 : (dx > 0 ? 1 : -1);
    const auto surfaces = Surfaces(surfaceX);
    bool jump = false;
    bool decided = false;
    if (direction != 0) {
        if (auto ride = RidePlatform(frame, *player, *target, direction, feet, surfaces)) {
            direction = ride->direction;
            jump = ride->jump;
            decided = true;
        }
    }
    if (direction != 0 && !decided) {
        const float ahead = p.x + direction * 0.8f;
        const auto under = Below(surfaces, ahead, feet);
        const bool grounded = IsGrounded(*body);
        if (!under && grounded) {
            // A pit ahead: jump when the far side lies within a jump's reach, otherwise wait at the edge.
            if (Below(surfaces, p.x + static_cast<float>(direction) * JUMP_REACH, feet + 0.5f))
                jump = true;
            else if (!Below(surfaces, p.x + static_cast<float>(direction) * 0.3f, feet))
                direction = 0; // at the very edge
        } else if (!grounded && frame - lastJump > JUMP_FRAMES &&
                   !Below(surfaces, p.x + static_cast<float>(direction) * 0.5f, feet)) {
            // Stepping off a ledge next to a pit: drop straight down instead of drifting into it.
            direction = 0;
        }
        for (const BotSurface& s : surfaces) {
            const float nearX = direction > 0 ? s.left : s.right;
            const float gap = (nearX - p.x) * static_cast<float>(direction);
            if (gap > 0 && gap < 1.0f && s.top > feet + 0.1f && s.bottom < feet + 2 * PLAYER_WAIST)
                jump = true;
            // A ledge higher up ahead is climbed from where the Electron stands, before its own edge.
            if (gap > 0 && gap < CLIMB_REACH && s.top > feet + 0.3f && s.top < feet + 1.9f) jump = true;
        }
        for (GameObject* enemy : SceneManager::Instance().FindAllWithTag("Enemy")) {
            const Vec3 e = enemy->transform.position();
            const float gap = (e.x - p.x) * static_cast<float>(direction);
            if (gap > 0 && gap < 2.4f && std::abs(e.y - (feet + PLAYER_WAIST)) < 1.5f) jump = true;
        }
    }
    if (target->y - (feet + PLAYER_WAIST) > 0.6f && std::abs(dx) < 1.2f) jump = true;
    if (body->velocity().y < -0.2f) direction = Land(p, body->velocity().y, direction, surfaces);
    BotDecision decision{direction, jump, false};
    if (tactics)
        tactics(
            BotView{frame, frame - sceneFrame, *player, *target, feet, IsGrounded(*body), surfaces, memory},
            decision);
    Steer(frame, decision.direction);
    if (decision.jump && IsGrounded(*body) && frame - lastJump > 6) {
        Tap(frame, "Space");
        lastJump = frame;
    }
    if (decision.shoot && frame - lastShot >= SHOT_FRAMES) {
        Tap(frame, "KeypadEnter");
        lastShot = frame;
    }
}

void LevelBot::PlayBoss(int64_t frame) {
    GameObject* player = SceneManager::Instance().FindWithTag("Player");
    GameObject* boss = SceneManager::Instance().FindWithTag("SuperBoss");
    if (!player || !boss) {
        Steer(frame, 0);
        return;
    }
    const float dx = boss->transform.position().x - player->transform.position().x;
    const int towards = dx > 0 ? 1 : -1;
    const int64_t phase = (frame - sceneFrame) % SHOT_FRAMES;
    // The fight is held from the arena's west corner while the boss comes from the east: out in the
    // open (or on the high ledge it starts on) a faster boss catches the Electron with its fans. The
    // way there is one run, without stops to shoot: a stop over the low ledge lands on its corner,
    // which throws the Electron back east with a slide that nothing on the ground stops.
    constexpr float WEST_CORNER = 1.5f;
    constexpr int64_t SHOT_PHASE = 2, FACING_HELD = 4;
    const float x = player->transform.position().x;
    const bool toCorner = towards > 0 && x > WEST_CORNER + 1;
    // A short step towards the boss turns the Electron to face it for the shot; then it backs away.
    // Already facing it, the steps stop at a shooting distance: they crept on into the fans massed
    // round a boss that waits.
    auto* sprite = player->GetComponent<SpriteRenderer>();
    const bool facing = !sprite || (sprite->flipX ? -1 : 1) == towards;
    int steer = 0;
    if (toCorner)
        steer = -1;
    else if (phase < SHOT_PHASE && (!facing || std::abs(dx) > BOSS_SHOOTING_DISTANCE))
        steer = towards;
    else if (phase >= FACING_HELD && (std::abs(dx) < 4 || (towards > 0 && x > WEST_CORNER)))
        steer = -towards;
    // A boss in the air above the shots' height: jump so that the next shots fly up to it.
    constexpr float BOSS_HALF_HEIGHT = 1.3f, SHOT_ABOVE_CENTRE = 0.05f;
    const float bossBottom = boss->transform.position().y - BOSS_HALF_HEIGHT;
    auto* body = player->GetComponent<Rigidbody2D>();
    const bool grounded = body && IsGrounded(*body);
    bool jump = !toCorner && body && bossBottom > player->transform.position().y + SHOT_ABOVE_CENTRE &&
                grounded && frame - lastJump > 6;
    // The faster bosses of the later levels fill the air with fans: a step or a jump that soon meets
    // one is swapped for the one (standing, jumping, either way) that meets them latest.
    const float vy = body ? body->velocity().y : 0.0f;
    const auto under = Below(Surfaces(surfaceX), x, player->transform.position().y - PLAYER_FEET);
    const float floor = under ? under->top + PLAYER_FEET : -1000.0f;
    constexpr float SOON = 0.6f;
    float meets = FansMeetIn(*player, steer, jump, vy, floor);
    const bool turning = steer == towards && !facing;
    if (dodgesFans && meets < SOON) {
        const Move choices[] = {{steer, !jump}, {0, false}, {0, true}, {-towards, false}, {towards, false}};
        for (const Move& m : choices) {
            if (m.jump && (!grounded || frame - lastJump <= 6)) continue;
            if (m.direction < 0 && x < WEST_CORNER) continue; // the wall
            if (turning && m.direction != steer) continue;    // the shot needs the Electron to face the boss
            const float in = FansMeetIn(*player, m.direction, m.jump, vy, floor);
            if (in <= meets) continue;
            meets = in;
            steer = m.direction;
            jump = m.jump;
        }
    }
    Steer(frame, steer);
    if (jump) {
        Tap(frame, "Space");
        lastJump = frame;
    }
    if (toCorner) return;
    if (phase == SHOT_PHASE && frame - lastShot >= SHOT_FRAMES) {
        Tap(frame, "KeypadEnter");
        lastShot = frame;
    }
}
