/*
 * Finds a named sound object for a behaviour and returns or plays its audio source, passing the
 * asker along for the configuration check.
 */
#include "game/level/SceneSound.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Configured.h"

engine::AudioSource& SceneSound::Of(const engine::Component& asking, std::string_view name) {
    return engine::Configured::Need<engine::AudioSource>(asking, engine::Configured::Named(asking, name), name);
}

void SceneSound::Play(const engine::Component& asking, std::string_view name) { Of(asking, name).Play(); }
