/*
 * Reads and sets the sound pause on the engine's audio listener.
 */
#include "game/ads/AudioHold.h"

#include "engine/audio/AudioListener.h"

bool AudioHold::IsPaused() { return engine::AudioListener::IsPaused(); }
void AudioHold::SetPaused(bool paused) { engine::AudioListener::SetPause(paused); }
