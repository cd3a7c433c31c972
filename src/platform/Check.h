#pragma once
// Checks for states only a bug in the code can reach (never for bad data, which is reported and
// skipped). They stop the program in debug and sanitizer builds, where ZORVANTIS_CHECKS is on, and
// cost nothing in a release build.
#if ZORVANTIS_CHECKS
#include <cstdio>
#include <cstdlib>

#define ZV_CHECK(condition, message)                                                                         \
    do {                                                                                                     \
        if (!(condition)) {                                                                                  \
            std::fprintf(stderr, "%s:%d: programming error: %s (%s)\n", __FILE__, __LINE__, message,         \
                         #condition);                                                                        \
            std::abort();                                                                                    \
        }                                                                                                    \
    } while (false)
#else
#define ZV_CHECK(condition, message)                                                                         \
    do {                                                                                                     \
    } while (false)
#endif
