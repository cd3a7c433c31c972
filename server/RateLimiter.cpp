/*
 * Keeps a bucket of tokens per key under one mutex; an allowed request takes one token, and
 * passing time refills the bucket.
 */
#include "RateLimiter.h"

#include <algorithm>

bool RateLimiter::Allow(const std::string& key, Clock::time_point now) {
    if (perMinute <= 0) return true;
    std::lock_guard lock(mutex);
    Prune(now);
    auto [it, isNew] = buckets.try_emplace(key, Bucket{static_cast<double>(perMinute), now});
    Bucket& bucket = it->second;
    if (!isNew) {
        const double elapsed = std::chrono::duration<double>(now - bucket.updated).count();
        // With perMinute at 60, half a second adds 0.5 * 60 / 60 = 0.5 token; the cap keeps a long
        // pause from saving up a larger burst.
        bucket.tokens = std::min<double>(perMinute, bucket.tokens + elapsed * perMinute / 60.0);
        bucket.updated = now;
    }
    if (bucket.tokens < 1.0) return false;
    bucket.tokens -= 1.0;
    return true;
}

void RateLimiter::Prune(Clock::time_point now) {
    if (now - lastPrune < std::chrono::minutes(1)) return;
    lastPrune = now;
    // An empty bucket refills within a minute, so one untouched for two is full, and dropping it
    // changes no answer.
    std::erase_if(buckets,
                  [&](const auto& entry) { return now - entry.second.updated > std::chrono::minutes(2); });
}
