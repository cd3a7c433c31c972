#pragma once
#include "gameplay/CircleMovement.h"
#include "platform/Math.h"
#include "support/BotTactics.h"

#include <cmath>

// Predicting plugs that circle a centre, for the tactics of the levels that have them.
namespace OrbitPlugs {

// Where the plug will be `t` seconds from now; its angle already is the one of the next frame.
inline Vec2 At(const CircleMovement& orbit, float t) {
    const float a = orbit.angle + t * orbit.speed * static_cast<float>(orbit.spin);
    return {orbit.center.x + orbit.radius * std::cos(a), orbit.center.y + orbit.radius * std::sin(a)};
}

// True when running at `direction` (0: standing) from `from` for 1.4 s meets the plug (half the
// Electron and half a plug apart, with a little to spare).
inline bool MeetsRun(const CircleMovement& orbit, Vec2 from, int direction) {
    constexpr float LOOKAHEAD = 1.4f, CLEAR_X = 1.0f, CLEAR_Y = 1.0f;
    for (float t = 0; t < LOOKAHEAD; t += ElectronMotion::FRAME) {
        const float x = from.x + static_cast<float>(direction) * ElectronMotion::RUN_SPEED * t;
        const Vec2 plug = At(orbit, t);
        if (std::abs(x - plug.x) < CLEAR_X && std::abs(from.y - plug.y) < CLEAR_Y) return true;
    }
    return false;
}

} // namespace OrbitPlugs
