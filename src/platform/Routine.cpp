/*
 * Runs coroutines and delayed calls on behalf of components, stepping them once per Advance.
 * Starting a routine moves its coroutine frame into a scheduler entry and runs it to its first
 * wait; each wait then records in the shared RoutineState what it waits for and which coroutine to
 * resume. Nested routines share the state of the outermost one, so one entry covers the whole
 * chain. Code being run may start, stop or cancel others, so removal is marked first and entries
 * are erased only when no loop is walking the lists.
 */
#include "platform/Routine.h"

#include "platform/Check.h"
#include "platform/Component.h"
#include "platform/EngineLog.h"
#include "platform/Time.h"

#include <algorithm>

std::coroutine_handle<>
Routine::promise_type::FinalAwaiter::await_suspend(std::coroutine_handle<promise_type> h) noexcept {
    promise_type& p = h.promise();
    if (p.continuation) {
        if (p.state) p.state->leaf = p.continuation;
        return p.continuation;
    }
    if (p.state) p.state->finished = true;
    return std::noop_coroutine();
}

// The exception is logged and goes no further. The coroutine then reaches its final suspend as
// usual, so a parent awaiting it continues.
void Routine::promise_type::unhandled_exception() {
    try {
        std::rethrow_exception(std::current_exception());
    } catch (const std::exception& e) {
        EngineLog::Error(std::string("A timed routine failed: ") + e.what());
    } catch (...) {
        EngineLog::Error("A timed routine failed with an unknown exception");
    }
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (handle) handle.destroy();
        handle = std::exchange(o.handle, {});
    }
    return *this;
}

Routine::~Routine() {
    // The handle is empty after release(), when the scheduler owns the frame. Destroying a frame
    // also destroys the Routine objects living in it, and with them any nested frames.
    if (handle) handle.destroy();
}

// Returning the child's handle starts it at once; it has been suspended since its creation. Making
// it the leaf lets the scheduler resume the child directly, without passing through the parent.
std::coroutine_handle<> Routine::Nest(RoutineState* state, std::coroutine_handle<> parent) noexcept {
    handle.promise().state = state;
    handle.promise().continuation = parent;
    if (state) state->leaf = handle;
    return handle;
}

namespace {
// Waits are given in float seconds, which carry a relative error near 1e-7 (0.1f is a little more
// than 0.1); 10 microseconds covers that for any wait a game uses and stays far below one frame.
constexpr double DUE_TOLERANCE = 1e-5;
template <class H>
void Suspend(H h, RoutineState::Wait wait, double until) {
    RoutineState* s = h.promise().state;
    if (!s) return;
    s->wait = wait;
    s->until = until;
    s->suspendedFrame = Time::frameCount();
    s->leaf = h;
}
} // namespace

void NextFrame::await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept {
    Suspend(h, RoutineState::Wait::NextFrame, 0);
}

void Seconds::await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept {
    Suspend(h, RoutineState::Wait::GameTime, Time::time() + seconds);
}

void RealSeconds::await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept {
    Suspend(h, RoutineState::Wait::RealTime, Time::unscaledTime() + seconds);
}

void WaitUntil::await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept {
    Suspend(h, RoutineState::Wait::Condition, 0);
    // An empty condition does not count as met at first, but Advance treats it as due, so it waits
    // until the next frame.
    if (RoutineState* s = h.promise().state) s->condition = condition;
}

RoutineScheduler& RoutineScheduler::Instance() {
    static RoutineScheduler scheduler;
    return scheduler;
}

void RoutineScheduler::Resume(RoutineEntry& e) {
    ZV_CHECK(!e.running, "a routine was resumed while it runs");
    ZV_CHECK(!e.state->finished, "a finished routine was resumed");
    e.running = true;
    // The old wait is cleared before resuming, because the coroutine records its next one during
    // resume().
    e.state->wait = RoutineState::Wait::None;
    e.state->condition = nullptr;
    std::coroutine_handle<> leaf = e.state->leaf;
    if (leaf && !leaf.done()) leaf.resume();
    e.running = false;
    if (e.root && e.root.done()) e.state->finished = true;
}

void RoutineScheduler::Destroy(RoutineEntry& e) {
    if (e.root) {
        e.root.destroy();
        e.root = {};
    }
    e.state->finished = true;
}

// An empty routine gives a handle with id 0, which no entry uses since ids start at 1. Entry and
// state are allocated separately, so e and the promise's state pointer stay valid when the routine
// starts others and the list grows. The returned handle may belong to a routine that has already
// ended.
RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
    Routine::Handle root = routine.release();
    if (!root) return {};
    auto entry = std::make_unique<RoutineEntry>();
    entry->owner = &owner;
    entry->ownerToken = owner.lifeToken();
    entry->state = std::make_unique<RoutineState>();
    entry->state->id = nextId++;
    entry->state->leaf = root;
    entry->root = root;
    root.promise().state = entry->state.get();
    const RoutineHandle handle{entry->state->id};
    RoutineEntry& e = *entry;
    routines.push_back(std::move(entry));
    // Like a plain call, a routine runs at once up to its first wait.
    Resume(e);
    if (e.state->finished || e.stopRequested) Destroy(e);
    if (!advancing) Compact();
    return handle;
}

// A routine may stop itself, and a frame must not be destroyed while it executes. It is only
// marked then, and whoever resumed it destroys it once control returns.
void RoutineScheduler::Stop(RoutineHandle handle) {
    for (auto& e : routines) {
        if (e->state->id != handle.id || e->state->finished) continue;
        if (e->running)
            e->stopRequested = true;
        else
            Destroy(*e);
    }
    if (!advancing) Compact();
}

void RoutineScheduler::StopAll(const Component& owner) {
    for (auto& e : routines) {
        if (e->owner != &owner || e->state->finished) continue;
        if (e->running)
            e->stopRequested = true;
        else
            Destroy(*e);
    }
    if (!advancing) Compact();
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    return std::any_of(routines.begin(), routines.end(), [&](const auto& e) {
        return e->state->id == handle.id && !e->state->finished && !e->stopRequested;
    });
}

// Nothing runs here, even with no delay; Advance makes the call. A negative delay counts as zero.
// Names need not be unique, and Cancel drops every call of the owner with that name.
void RoutineScheduler::Schedule(Component& owner, const std::string& name, float delay, float interval,
                                std::function<void()> call) {
    auto entry = std::make_unique<CallEntry>();
    entry->owner = &owner;
    entry->ownerToken = owner.lifeToken();
    entry->name = name;
    entry->due = Time::time() + std::max(0.0f, delay);
    entry->interval = interval;
    entry->call = std::move(call);
    calls.push_back(std::move(entry));
}

void RoutineScheduler::Cancel(const Component& owner, const std::string& name) {
    for (auto& c : calls)
        if (c->owner == &owner && c->name == name) c->cancelled = true;
    if (!advancing) Compact();
}

void RoutineScheduler::CancelAll(const Component& owner) {
    for (auto& c : calls)
        if (c->owner == &owner) c->cancelled = true;
    if (!advancing) Compact();
}

bool RoutineScheduler::IsPending(const Component& owner, const std::string& name) const {
    return std::any_of(calls.begin(), calls.end(), [&](const auto& c) {
        return c->owner == &owner && c->name == name && !c->cancelled && c->ownerToken->alive;
    });
}

void RoutineScheduler::Advance() {
    ZV_CHECK(advancing == 0, "routines were advanced from inside a routine or a delayed call");
    ++advancing;
    const int64_t frame = Time::frameCount();
    // Goes by index because a resumed routine may append to the list. One that started and
    // suspended in this frame is passed over by the suspendedFrame test.
    for (size_t i = 0; i < routines.size(); ++i) {
        RoutineEntry& e = *routines[i];
        if (e.state->finished) continue;
        // The token is asked instead of the owner, which may be gone; the owner pointer itself is
        // only compared.
        if (!e.ownerToken->alive) {
            Destroy(e);
            continue;
        }
        const RoutineState& s = *e.state;
        if (s.suspendedFrame >= frame) continue; // never twice in the frame it waited in
        bool due = false;
        switch (s.wait) {
        case RoutineState::Wait::None:
        case RoutineState::Wait::NextFrame:
            due = true;
            break;
        case RoutineState::Wait::GameTime:
            due = Time::time() + DUE_TOLERANCE >= s.until;
            break;
        case RoutineState::Wait::RealTime:
            due = Time::unscaledTime() + DUE_TOLERANCE >= s.until;
            break;
        case RoutineState::Wait::Condition:
            due = !s.condition || s.condition();
            break;
        }
        if (!due) continue;
        Resume(e);
        if (e.state->finished || e.stopRequested) Destroy(e);
    }
    for (size_t i = 0; i < calls.size(); ++i) {
        CallEntry& c = *calls[i];
        if (c.cancelled || !c.ownerToken->alive) {
            c.cancelled = true;
            continue;
        }
        if (Time::time() + DUE_TOLERANCE < c.due) continue;
        if (c.interval < 0)
            c.cancelled = true; // once: gone before it runs, so it may schedule itself again
        else
            c.due += std::max(c.interval, 1e-4f);
        auto call = c.call; // the entry may be cancelled or outlived by what the call does
        call();
    }
    --advancing;
    Compact();
}

void RoutineScheduler::Compact() {
    // A routine can be finished and still be inside Resume, which goes on using its entry, so
    // running ones are kept.
    std::erase_if(routines, [](const auto& e) { return e->state->finished && !e->running; });
    std::erase_if(calls, [](const auto& c) { return c->cancelled; });
}

void RoutineScheduler::Clear() {
    // Entries hold bare coroutine handles, so clearing the list alone would leak the frames.
    for (auto& e : routines)
        Destroy(*e);
    routines.clear();
    calls.clear();
}
