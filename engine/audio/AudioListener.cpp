/*
 * Holds one process-wide set of listener values in a function-local static, which the setters
 * write and AudioSystem::Render reads once a frame. Nothing here calls the mixer, so a change is
 * heard from the next audio phase on.
 */
#include "engine/audio/AudioListener.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ResetRegistry.h"

namespace engine {
namespace {
struct ListenerState {
    float volume = 1;
    bool paused = false;
    bool focusPaused = false;
};
ListenerState& State() {
    static ListenerState state;
    return state;
}
}  // namespace

void AudioListener::SetVolume(float volume) {
    // NaN needs its own test because clamp would hand it back unchanged, both comparisons being
    // false; 1.7 becomes 1.
    State().volume = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
}
float AudioListener::Volume() { return State().volume; }
void AudioListener::SetPause(bool paused) { State().paused = paused; }
bool AudioListener::IsPaused() { return State().paused; }
void AudioListener::SetFocusPause(bool held) { State().focusPaused = held; }
bool AudioListener::IsFocusPaused() { return State().focusPaused; }
void AudioListener::Reset() { State() = ListenerState{}; }

namespace {
// A fresh run starts with full volume, no pause.
[[maybe_unused]] const bool kAudioListenerReset = ResetRegistry::Register("AudioListener",
                                                                          [] { AudioListener::Reset(); });
}  // namespace

}  // namespace engine
