/*
 * Works out from the active scene which flashes a jump can touch. Surfaces are gathered from the
 * scene's colliders, the jump is derived from the player's body and the scene's gravity, and each
 * coin is tested against the surfaces until one brings it within reach. Nothing is cached, so
 * results follow the scene as it stands at the call.
 */
#include "support/LevelLayout.h"

#include "gameplay/MovementView.h"
#include "platform/BoxCollider2D.h"
#include "platform/PhysicsSettings2D.h"
#include "platform/Rigidbody2D.h"
#include "platform/SceneManager.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace LevelLayout {
namespace {

// The input controller's defaults: run speed and the jump's upward impulse.
constexpr float RUN_SPEED = 5.0f;
constexpr float JUMP_IMPULSE = 8.0f;
constexpr float PLAYER_HALF = 0.5f, COIN_HALF = 0.35f;

struct Jump {
    float g, v;
};

// Without a player body the speed is 0, so the jump height is 0 and only flashes that overlap a
// standing player count as reachable.
Jump PlayerJump() {
    GameObject* player = SceneManager::Instance().FindWithTag("Player");
    auto* body = player ? player->GetComponent<Rigidbody2D>() : nullptr;
    if (!body) return {9.81f, 0};
    float gravity = 9.81f;
    if (auto* settings = SceneManager::Instance().FindComponent<PhysicsSettings2D>())
        gravity = -settings->gravity().y;
    // An impulse divided by mass gives the take-off speed: 8 on a mass of 2 gives 4.
    return {gravity * body->gravityScale(), JUMP_IMPULSE / body->mass()};
}

} // namespace

bool IsStandable(const GameObject& object) {
    if (!object.activeInHierarchy() || object.CompareTag("Enemy")) return false;
    auto* box = object.GetComponent<BoxCollider2D>();
    auto* body = object.GetComponent<Rigidbody2D>();
    return box && body && !box->IsTrigger() && body->bodyType() != RigidbodyType2D::Dynamic;
}

std::vector<Surface> Surfaces() {
    std::vector<Surface> out;
    for (const auto& o : SceneManager::Instance().active().objects()) {
        if (!IsStandable(*o)) continue;
        auto* box = o->GetComponent<BoxCollider2D>();
        const Vec3 p = o->transform.position();
        const Vec2 s = box->size();
        float left = p.x - s.x / 2, right = p.x + s.x / 2;
        if (auto* mover = o->GetComponent<MovementView>()) {
            // The travel is taken as centred on the current position: a relative x of 4 adds 2 on
            // each side.
            left -= std::abs(mover->relativePosition.x) / 2;
            right += std::abs(mover->relativePosition.x) / 2;
        }
        out.push_back({left, right, p.y + s.y / 2, o->name});
    }
    return out;
}

float JumpHeight() {
    const Jump j = PlayerJump();
    // With g = 10 and v = 8 this gives 64 / 20 = 3.2.
    return j.v * j.v / (2 * j.g);
}

std::vector<std::string> FlashesOutOfReach() {
    const Jump j = PlayerJump();
    const float jumpHeight = JumpHeight();
    const float riseTime = j.v / j.g;
    const auto surfaces = Surfaces();
    std::vector<std::string> out;
    for (GameObject* coin : SceneManager::Instance().FindAllWithTag("Coin")) {
        const Vec3 c = coin->transform.position();
        bool reachable = false;
        for (const auto& s : surfaces) {
            const float rise = c.y - (s.top + PLAYER_HALF); // how far the player's centre must rise
            // The half sizes let edges touch: at a jump height of 3.2 the centre may need to rise
            // up to 4.05.
            if (rise < -(PLAYER_HALF + COIN_HALF) || rise > jumpHeight + COIN_HALF + PLAYER_HALF) continue;
            // Horizontal room: the surface itself plus the run while rising to the flash.
            const float t =
                rise <= 0 ? 0 : (j.v - std::sqrt(std::max(0.0f, j.v * j.v - 2 * j.g * rise))) / j.g;
            // A rise beyond the jump height has its root clamped to 0, so t is the full rise time.
            // With g = 10 and v = 8 that is 0.8, a margin of 4.35.
            const float margin = RUN_SPEED * std::min(t, riseTime) + COIN_HALF;
            if (c.x >= s.left - margin && c.x <= s.right + margin) {
                reachable = true;
                break;
            }
        }
        if (reachable) continue;
        std::ostringstream text;
        text << coin->name << " at (" << c.x << ", " << c.y << ")";
        out.push_back(text.str());
    }
    return out;
}

int CountComponent(const std::string& typeName) {
    int count = 0;
    for (const auto& o : SceneManager::Instance().active().objects()) {
        for (const auto& component : o->components())
            if (component->typeName() == typeName) {
                // Stopping at the first match counts objects, not components.
                ++count;
                break;
            }
    }
    return count;
}

} // namespace LevelLayout
