#pragma once
#include <cstdint>

// The engine's clock. Game time runs at the time scale (0 stops it); unscaled time always runs.
// Physics steps at a fixed 1/60 s from an accumulator, at most four catch-up steps a frame.
class Time {
  public:
    static constexpr double fixedDeltaTime = 1.0 / 60.0;
    static constexpr int maxStepsPerFrame = 4;

    static float deltaTime() { return static_cast<float>(state().deltaTime); }
    static float unscaledDeltaTime() { return static_cast<float>(state().unscaledDeltaTime); }
    static double time() { return state().time; }
    static double unscaledTime() { return state().unscaledTime; }
    static double fixedTime() { return state().fixedTime; }
    static float timeScale() { return static_cast<float>(state().timeScale); }
    static void setTimeScale(float scale) { state().timeScale = scale < 0 ? 0 : scale; }
    static int64_t frameCount() { return state().frameCount; }
    // How far the render lies between the last two physics steps (0 to 1).
    static float physicsInterpolation() { return static_cast<float>(state().interpolation); }

    // Engine side: start a frame (counted from 1) of the given real length; returns the physics steps to run.
    static int BeginFrame(double realSeconds);
    static void AdvanceFixedStep();
    static void Reset();

  private:
    struct State {
        double deltaTime = 0, unscaledDeltaTime = 0, time = 0, unscaledTime = 0, fixedTime = 0;
        double timeScale = 1, accumulator = 0, interpolation = 0;
        int64_t frameCount = 0;
    };
    static State& state();
};
