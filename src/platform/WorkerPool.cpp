/*
 * Splits a job into numbered pieces that the pool's threads and the caller take from one shared
 * counter. Run publishes the job under `mutex` and raises `generation`, Work wakes on that change,
 * and both take pieces through Drain until none is left.
 */
#include "platform/WorkerPool.h"

#include <algorithm>

#if defined(__linux__)
#include <sched.h>
#endif

int WorkerPool::UsableProcessors() {
#if defined(__linux__)
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0) return CPU_COUNT(&set);
#endif
    return static_cast<int>(std::thread::hardware_concurrency());
}

WorkerPool& WorkerPool::Shared() {
    // With 4 usable processors this makes 3 threads. A count of 0 gives -1, clamped to 0, and Run
    // then does everything on the caller.
    static WorkerPool pool(std::clamp(UsableProcessors() - 1, 0, kMaxThreads));
    return pool;
}

WorkerPool::WorkerPool(int threads) {
    for (int i = 0; i < threads; ++i)
        workers.emplace_back([this] { Work(); });
}

WorkerPool::~WorkerPool() {
    {
        std::lock_guard lock(mutex);
        stopping = true;
    }
    wake.notify_all();
    for (std::thread& t : workers)
        t.join();
}

void WorkerPool::Drain(unsigned run) {
    for (;;) {
        int piece;
        const std::function<void(int)>* call;
        {
            std::lock_guard lock(mutex);
            // A worker waking late must not take pieces of a later run with this one's job.
            if (generation != run || next >= count) return;
            piece = next++;
            call = job;
        }
        (*call)(piece);
        std::lock_guard lock(mutex);
        if (++finished == count) done.notify_all();
    }
}

void WorkerPool::Work() {
    unsigned seen = 0;
    for (;;) {
        {
            std::unique_lock lock(mutex);
            // Comparing with `seen` catches a run published while this thread was still draining,
            // whose notify it missed.
            wake.wait(lock, [&] { return stopping || generation != seen; });
            if (stopping) return;
            seen = generation;
        }
        Drain(seen);
    }
}

void WorkerPool::Run(int pieces, const std::function<void(int)>& run) {
    if (pieces <= 0) return;
    if (workers.empty() || pieces == 1) {
        for (int i = 0; i < pieces; ++i)
            run(i);
        return;
    }
    // Held until the run ends, so a piece must not call Run on the same pool.
    std::lock_guard turn(runMutex);
    unsigned current;
    {
        std::lock_guard lock(mutex);
        job = &run;
        count = pieces;
        next = 0;
        finished = 0;
        current = ++generation;
    }
    wake.notify_all();
    Drain(current);
    std::unique_lock lock(mutex);
    // `job` points at the caller's function, so Run may not return while a piece still uses it.
    done.wait(lock, [&] { return finished == count; });
    job = nullptr;
}
