#pragma once
#include "platform/Ref.h"

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class Component;

// A timed routine: a C++20 coroutine owned by a component and advanced by the engine once a frame.
//   Routine Blink(float seconds) { ... co_await Seconds{0.1f}; ... co_await NextFrame{}; ... }
//   StartRoutine(Blink(2));
// Routines take their arguments by value (a reference dangles after the first suspension) and
// are not capturing lambdas. A routine may co_await another routine; it resumes when that one ends.
struct RoutineState;

class Routine {
  public:
    struct promise_type {
        RoutineState* state = nullptr;
        std::coroutine_handle<> continuation;
        Routine get_return_object() {
            return Routine{std::coroutine_handle<promise_type>::from_promise(*this)};
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle(h) {}
    Routine(Routine&& o) noexcept : handle(std::exchange(o.handle, {})) {}
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    ~Routine();

    // Awaiting a routine runs it inside the caller's routine.
    bool await_ready() const noexcept { return !handle || handle.done(); }
    template <class P>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<P> parent) noexcept {
        return Nest(parent.promise().state, parent);
    }
    void await_resume() const noexcept {}

    Handle release() { return std::exchange(handle, {}); }

  private:
    std::coroutine_handle<> Nest(RoutineState* state, std::coroutine_handle<> parent) noexcept;
    Handle handle;
};

// What a suspended routine waits for.
struct RoutineState {
    enum class Wait { None, NextFrame, GameTime, RealTime, Condition };
    uint64_t id = 0;
    Wait wait = Wait::None;
    double until = 0;
    int64_t suspendedFrame = 0;
    std::function<bool()> condition;
    std::coroutine_handle<> leaf; // the innermost routine to resume
    bool finished = false;
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept;
    void await_resume() const noexcept {}
};

// Seconds of game time: stands still while the time scale is 0.
struct Seconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept;
    void await_resume() const noexcept {}
};

// Seconds of unscaled time: runs on while the game is paused.
struct RealSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept;
    void await_resume() const noexcept {}
};

// Waits, checking once a frame, until the condition holds.
struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const { return condition && condition(); }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept;
    void await_resume() const noexcept {}
};

struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

// Runs every routine and delayed call of the process. Entries die with their component.
class RoutineScheduler {
  public:
    static RoutineScheduler& Instance();

    RoutineHandle Start(Component& owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAll(const Component& owner);
    bool IsRunning(RoutineHandle handle) const;

    void Schedule(Component& owner, const std::string& name, float delay, float interval,
                  std::function<void()> call);
    void Cancel(const Component& owner, const std::string& name);
    void CancelAll(const Component& owner);
    bool IsPending(const Component& owner, const std::string& name) const;

    // Called once a frame by the engine, after the every-frame hooks.
    void Advance();
    // Routines stop when their component's object is deactivated; delayed calls go on.
    void StopForInactive();
    void Clear();
    size_t routineCount() const { return routines.size(); }

  private:
    struct RoutineEntry {
        const Component* owner;
        std::shared_ptr<LifeToken> ownerToken;
        std::unique_ptr<RoutineState> state;
        Routine::Handle root;
        bool running = false;
        bool stopRequested = false;
    };
    struct CallEntry {
        const Component* owner;
        std::shared_ptr<LifeToken> ownerToken;
        std::string name;
        double due;
        float interval; // below zero: once
        std::function<void()> call;
        bool cancelled = false;
    };
    static void Resume(RoutineEntry& e);
    static void Destroy(RoutineEntry& e);
    void Compact();

    std::vector<std::unique_ptr<RoutineEntry>> routines;
    std::vector<std::unique_ptr<CallEntry>> calls;
    uint64_t nextId = 1;
    int advancing = 0;
};
