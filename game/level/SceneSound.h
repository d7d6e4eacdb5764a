#pragma once
#include <string_view>

namespace engine {
class AudioSource;
class Component;
}  // namespace engine

// The scene-wide sound objects that behaviours reach by name ("ClickSound", "SuccessSOUND",
// "AudioSource" for the music): the audio source of the active object of that name. A missing
// object or source is a configuration fault of the asking behaviour.
class SceneSound {
public:
    static engine::AudioSource& Of(const engine::Component& asking, std::string_view name);
    static void Play(const engine::Component& asking, std::string_view name);
};
