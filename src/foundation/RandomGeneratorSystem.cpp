/*
 * Builds a text by independent draws from an alphabet, so characters can repeat.
 */
#include "foundation/RandomGeneratorSystem.h"

#include "platform/Random.h"

std::string RandomGeneratorSystem::RandomString(int length, const std::string& allowedChars) {
    std::string out;
    // Leaves early so that the draw below has at least one index.
    if (length <= 0 || allowedChars.empty()) return out;
    out.reserve(static_cast<size_t>(length));
    const int size = static_cast<int>(allowedChars.size());
    for (int i = 0; i < length; ++i)
        out += allowedChars[static_cast<size_t>(Random::Range(0, size))];
    return out;
}
