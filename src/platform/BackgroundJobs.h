#pragma once
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <unordered_set>
#include <vector>

// Work the frame does not wait for, done on threads of its own at a lower priority than the frame,
// in the order it was queued. Each job has a key the owner knows it by; before the owner frees what a
// job works on, it claims the job, so that no thread is still working on it.
class BackgroundJobs {
  public:
    explicit BackgroundJobs(int threads);
    ~BackgroundJobs();
    BackgroundJobs(const BackgroundJobs&) = delete;
    BackgroundJobs& operator=(const BackgroundJobs&) = delete;

    void Queue(const void* key, std::function<void()> job);
    // A job nobody waits for, claims or hears of again (handing memory back, say).
    void Post(std::function<void()> job);
    // Afterwards no thread works on the key's job. True when it had not begun: it was taken off the
    // queue and the caller does the work (or drops it); false when it was done (or is unknown), in
    // which case it is no longer among those Finished will give.
    bool Claim(const void* key);
    // The keys of the jobs finished since the last call.
    std::vector<const void*> Finished();
    // Takes every job with a key off the queue, waits for those begun and for the posted ones, and
    // forgets the finished ones (the owner is about to free everything); gives the keys of the ones
    // not begun.
    std::vector<const void*> CancelAll();
    // Waits until every queued job is done.
    void WaitAll();

    // Lowers the calling thread's priority below the frame's (the sprite prefetcher's threads too).
    static void GiveWayToTheFrame();

  private:
    void Work();

    struct Job {
        const void* key;
        std::function<void()> work;
    };
    std::mutex mutex;
    std::condition_variable wake, done;
    std::deque<Job> queue;
    std::unordered_set<const void*> running;
    std::vector<const void*> finished;
    bool stopping = false;
    std::vector<std::thread> threads;
};
