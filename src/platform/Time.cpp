#include "platform/Time.h"

#include <algorithm>

Time::State& Time::state() {
    static State s;
    return s;
}

int Time::BeginFrame(double realSeconds) {
    State& s = state();
    ++s.frameCount;
    realSeconds = std::max(0.0, realSeconds);
    s.unscaledDeltaTime = realSeconds;
    s.unscaledTime += realSeconds;
    s.deltaTime = realSeconds * s.timeScale;
    s.time += s.deltaTime;
    s.accumulator += s.deltaTime;
    int steps = 0;
    // A tiny tolerance keeps exact 1/60 frames from losing a step to rounding.
    while (s.accumulator + 1e-9 >= fixedDeltaTime && steps < maxStepsPerFrame) {
        s.accumulator -= fixedDeltaTime;
        ++steps;
    }
    // Under heavy load the game slows down instead of spiralling: drop what is left over.
    if (steps == maxStepsPerFrame) s.accumulator = std::min(s.accumulator, fixedDeltaTime);
    s.accumulator = std::max(0.0, s.accumulator);
    s.interpolation = s.accumulator / fixedDeltaTime;
    return steps;
}

void Time::AdvanceFixedStep() {
    state().fixedTime += fixedDeltaTime;
}

void Time::Reset() {
    state() = State{};
}
