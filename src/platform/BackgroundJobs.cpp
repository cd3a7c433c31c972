/*
 * Runs queued jobs on worker threads that share one mutex. A keyed job's key goes from queue to
 * running to finished, where Finished or Claim picks it up; a posted job has a null key and never
 * enters finished. The condition variable wake tells workers of new jobs or of stopping, and done
 * tells waiting callers that a job has ended.
 */
#include "platform/BackgroundJobs.h"

#include <algorithm>

#if defined(__linux__)
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

void BackgroundJobs::GiveWayToTheFrame() {
#if defined(__linux__)
    // Niceness is per thread on Linux: only this one gives way.
    setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), 10);
#endif
}

BackgroundJobs::BackgroundJobs(int count) {
    // A count of 0 or less still gives one thread, as otherwise queued jobs would never run.
    for (int i = 0; i < std::max(1, count); ++i)
        threads.emplace_back([this] {
            GiveWayToTheFrame();
            Work();
        });
}

BackgroundJobs::~BackgroundJobs() {
    // Must come before stopping is set: a worker that sees stopping returns even if the queue
    // still holds jobs.
    CancelAll();
    {
        std::lock_guard lock(mutex);
        stopping = true;
    }
    wake.notify_all();
    for (std::thread& t : threads)
        t.join();
}

void BackgroundJobs::Queue(const void* key, std::function<void()> job) {
    {
        std::lock_guard lock(mutex);
        queue.push_back({key, std::move(job)});
    }
    wake.notify_one();
}

void BackgroundJobs::Post(std::function<void()> job) {
    Queue(nullptr, std::move(job));
}

// Takes only the first queued match, so a key should stand for one job at a time. A job must not
// claim its own key, as it would wait for itself.
bool BackgroundJobs::Claim(const void* key) {
    std::unique_lock lock(mutex);
    if (auto it = std::find_if(queue.begin(), queue.end(), [key](const Job& j) { return j.key == key; });
        it != queue.end()) {
        queue.erase(it);
        return true;
    }
    done.wait(lock, [&] { return !running.contains(key); });
    std::erase(finished, key);
    return false;
}

std::vector<const void*> BackgroundJobs::Finished() {
    std::lock_guard lock(mutex);
    std::vector<const void*> out;
    out.swap(finished);
    return out;
}

std::vector<const void*> BackgroundJobs::CancelAll() {
    std::unique_lock lock(mutex);
    std::vector<const void*> cancelled;
    // What nobody waits for is done all the same.
    std::deque<Job> posted;
    for (Job& job : queue) {
        if (job.key)
            cancelled.push_back(job.key);
        else
            posted.push_back(std::move(job));
    }
    // The queue now holds only posted jobs, in their old order, for the workers to go on with.
    queue.swap(posted);
    done.wait(lock, [&] { return queue.empty() && running.empty(); });
    // Cleared after the wait, because keyed jobs that were running add their keys while it lasts.
    finished.clear();
    return cancelled;
}

void BackgroundJobs::WaitAll() {
    std::unique_lock lock(mutex);
    done.wait(lock, [&] { return queue.empty() && running.empty(); });
}

void BackgroundJobs::Work() {
    std::unique_lock lock(mutex);
    for (;;) {
        wake.wait(lock, [&] { return stopping || !queue.empty(); });
        if (stopping) return;
        Job job = std::move(queue.front());
        queue.pop_front();
        // Done under the same lock as the pop, so Claim finds the key in the queue or in running
        // and cannot miss it in between.
        running.insert(job.key);
        // The job runs unlocked, so the frame can queue more work meanwhile.
        lock.unlock();
        job.work();
        lock.lock();
        running.erase(job.key);
        if (job.key) finished.push_back(job.key);
        // Callers wait for different conditions, so all of them are woken to check their own.
        done.notify_all();
    }
}
