#pragma once
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

// A few threads kept waiting for work that splits into independent pieces (bands of a frame), so
// that a frame does not pay for starting threads.
class WorkerPool {
  public:
    // Shared by the engine: one thread fewer than the processors this process may use, at most
    // `kMaxThreads`.
    static WorkerPool& Shared();

    explicit WorkerPool(int threads);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    // Calls job(i) once for every i in [0, count) on the pool's threads and the caller's, and
    // returns when all calls have returned. Calls from several threads at once take turns.
    void Run(int count, const std::function<void(int)>& job);
    int threads() const { return static_cast<int>(workers.size()); }

    static constexpr int kMaxThreads = 5;
    // The processors this process may run on: a container or `taskset` may allow fewer than the
    // machine has.
    static int UsableProcessors();

  private:
    void Work();
    // Takes pieces of run number `run` until none is left.
    void Drain(unsigned run);

    std::vector<std::thread> workers;
    std::mutex runMutex; // one run at a time
    std::mutex mutex;
    std::condition_variable wake, done;
    const std::function<void(int)>* job = nullptr;
    int count = 0;
    int next = 0;     // the next piece to take
    int finished = 0; // pieces done
    unsigned generation = 0;
    bool stopping = false;
};
