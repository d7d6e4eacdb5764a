/*
 * Holds all the clocks in one State, which the frame loop writes through Mutable and everyone else
 * reads through the getters. Only stored values are returned, so readings agree until the state is
 * next written.
 */
#include "engine/core/Time.h"

#include <algorithm>

#include "engine/core/ResetRegistry.h"

namespace engine {

Time::State& Time::Mutable() {
    static State state;
    return state;
}
void Time::Reset() { Mutable() = State{}; }

float Time::TimeScale() { return Mutable().timeScale; }
// A scale of -1 is stored as 0 and 250 as 100.
void Time::SetTimeScale(float scale) { Mutable().timeScale = std::clamp(scale, 0.0f, 100.0f); }
bool Time::Held() { return Mutable().held; }
void Time::SetHeld(bool held) { Mutable().held = held; }
double Time::GameTime() { return Mutable().gameTime; }
double Time::FixedTime() { return Mutable().fixedTime; }
// The same call suits both kinds of update: 0.02 inside a fixed step, the frame's own scaled time
// otherwise.
float Time::DeltaTime() {
    const auto& s = Mutable();
    return s.inFixedStep ? kFixedDeltaTime : s.deltaTime;
}
float Time::UnscaledDeltaTime() { return Mutable().unscaledDeltaTime; }
double Time::RealTime() { return Mutable().realTime; }
uint64_t Time::FrameCount() { return Mutable().frameCount; }
bool Time::InFixedStep() { return Mutable().inFixedStep; }

namespace {
// A fresh run starts with the clocks at zero, time scale 1.
[[maybe_unused]] const bool kTimeReset = ResetRegistry::Register("Time", [] { Time::Reset(); });
}  // namespace

}  // namespace engine
