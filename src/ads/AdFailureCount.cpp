/*
 * Counts failures and chooses the log level of each.
 */
#include "ads/AdFailureCount.h"

#include "foundation/DebugSystem.h"

void AdFailureCount::Count(const std::string& message) {
    // Counted before the test, so at the default limit failure 100 is still an error and 101 a log
    // line.
    ++wrongLoadCount;
    if (wrongLoadCount <= maxWrongLoadCount)
        DebugSystem::Instance().Error(message);
    else
        DebugSystem::Instance().Log(message);
}
