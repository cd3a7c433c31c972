#pragma once
#include <string>

// Random texts from a given alphabet (install keys and the like; not for secrets).
struct RandomGeneratorSystem {
    static std::string RandomString(int length, const std::string& allowedChars);
};
