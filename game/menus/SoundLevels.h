#pragma once
#include "engine/core/Ref.h"

namespace engine {
class AudioSource;
class Component;
class Image;
}  // namespace engine

// The sound and music level controls that the main menu and the settings panels share; the
// owner is the behaviour whose fields they are, named in a configuration fault. The
// levels live in the fill amounts of two images (clamped to 0..1) and in the stored floats
// "Volume" and "Music"; the sound level is the global listener's volume, the music level
// the volume of the "AudioSource" object's source.
namespace SoundLevels {

// Finds the music source and shows the stored levels in the two images.
void Load(const engine::Component& owner, engine::Image& soundB, engine::Image& musicB,
          engine::Ref<engine::AudioSource>& music);
// Applies both levels and writes them to the store (once per frame).
void Apply(const engine::Component& owner, const engine::Image& soundB, const engine::Image& musicB,
           const engine::Ref<engine::AudioSource>& music);
// One step up (+0.2) while below 1, after the click sound.
void Increase(const engine::Component& owner, engine::Image& level);
// One step down (-0.2) while above 0, after the click sound.
void Decrease(const engine::Component& owner, engine::Image& level);

constexpr float kStep = 0.2f;

}  // namespace SoundLevels
