#include "platform/PerlinNoise.h"

#include "platform/Math.h"

#include <cmath>
#include <cstdint>

namespace {
// A fixed integer hash picks each grid corner's gradient, so the noise needs no table or seed.
uint32_t Hash(int32_t x, int32_t y) {
    uint32_t h = static_cast<uint32_t>(x) * 0x8da6b343u ^ static_cast<uint32_t>(y) * 0xd8163841u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    return h ^ (h >> 15);
}

float Gradient(int32_t ix, int32_t iy, float dx, float dy) {
    switch (Hash(ix, iy) & 7u) {
    case 0:
        return dx + dy;
    case 1:
        return -dx + dy;
    case 2:
        return dx - dy;
    case 3:
        return -dx - dy;
    case 4:
        return dx;
    case 5:
        return -dx;
    case 6:
        return dy;
    default:
        return -dy;
    }
}

float Fade(float t) {
    return t * t * t * (t * (t * 6 - 15) + 10);
}
} // namespace

float PerlinNoise(float x, float y) {
    const float fx = std::floor(x), fy = std::floor(y);
    const auto ix = static_cast<int32_t>(fx), iy = static_cast<int32_t>(fy);
    const float dx = x - fx, dy = y - fy;
    const float u = Fade(dx), v = Fade(dy);
    const float bottom = Lerp(Gradient(ix, iy, dx, dy), Gradient(ix + 1, iy, dx - 1, dy), u);
    const float top = Lerp(Gradient(ix, iy + 1, dx, dy - 1), Gradient(ix + 1, iy + 1, dx - 1, dy - 1), u);
    // The raw value lies within about ±1; fold it into 0..1.
    const float n = Lerp(bottom, top, v) * 0.5f + 0.5f;
    return n < 0 ? 0 : (n > 1 ? 1 : n);
}
