#pragma once
#include <cstdint>
#include <string>

// Failures of one ad manager: the first maxWrongLoadCount are errors (which reach the server), the
// rest only info lines, so that a broken network cannot flood the error reports.
struct AdFailureCount {
    static constexpr int32_t MAX_WRONG_LOAD_COUNT = 100;

    int32_t wrongLoadCount = 0;
    int32_t maxWrongLoadCount = MAX_WRONG_LOAD_COUNT;

    void Count(const std::string& message);
};
