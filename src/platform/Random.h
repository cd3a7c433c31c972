#pragma once
#include "platform/Math.h"

#include <cstdint>

// The game's ordinary (not cryptographic) random numbers; one generator, seeded once at start-up
// (with --seed for repeatable runs).
class Random {
  public:
    static void Seed(uint64_t seed);
    // An integer from min to maxExclusive - 1 (min when the range is empty).
    static int Range(int min, int maxExclusive);
    // A float from min to max, both included.
    static float Range(float min, float max);
    static float Value() { return Range(0.0f, 1.0f); }
    // A point inside the unit sphere, every point as likely (shakes, jitter).
    static Vec3 InsideUnitSphere();
};
