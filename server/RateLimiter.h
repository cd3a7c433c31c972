#pragma once
#include <chrono>
#include <mutex>
#include <string>
#include <unordered_map>

// A token bucket per key (install key or address): a key may send a burst of `perMinute` requests and
// then `perMinute` a minute. Zero turns the limit off.
class RateLimiter {
  public:
    using Clock = std::chrono::steady_clock;

    explicit RateLimiter(int perMinute) : perMinute(perMinute) {}

    bool Allow(const std::string& key, Clock::time_point now = Clock::now());
    bool IsEnabled() const { return perMinute > 0; }

  private:
    struct Bucket {
        double tokens = 0;
        Clock::time_point updated;
    };
    // Buckets that have been full for a while are dropped so that the map cannot grow without end.
    void Prune(Clock::time_point now);

    int perMinute;
    std::mutex mutex;
    std::unordered_map<std::string, Bucket> buckets;
    Clock::time_point lastPrune{};
};
