#pragma once
#include <cstdint>

namespace engine {

// Game time, frame time and real time. Only the frame loop advances it; nothing in the
// engine or the game reads the wall clock except through here.
class Time {
public:
    static constexpr float kFixedDeltaTime = 0.02f;  // 50 Hz physics
    static constexpr float kMaxDeltaTime = 1.0f / 3.0f;

    static float TimeScale();
    // Clamped to 0..100.
    static void SetTimeScale(float scale);
    // Stops game time without touching the time scale (the game's own pause keeps its value),
    // for as long as the screen cannot be played (a phone held upright).
    static bool Held();
    static void SetHeld(bool held);
    // Seconds of scaled game time since the engine started.
    static double GameTime();
    // Game time of the last fixed step: bodies move only then, so motion is measured against it.
    static double FixedTime();
    // Scaled seconds of this frame (the fixed step inside a fixed update).
    static float DeltaTime();
    static float UnscaledDeltaTime();
    // Unscaled seconds since the engine started, as the frame loop measured them.
    static double RealTime();
    static uint64_t FrameCount();
    static bool InFixedStep();

    // For the frame loop.
    struct State {
        float timeScale = 1.0f;
        double gameTime = 0;
        double realTime = 0;
        double fixedTime = 0;
        float deltaTime = 0;
        float unscaledDeltaTime = 0;
        uint64_t frameCount = 0;
        bool inFixedStep = false;
        bool held = false;
    };
    static State& Mutable();
    static void Reset();
};

}  // namespace engine
