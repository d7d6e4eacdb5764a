/*
 * Moves two volume levels between the store, a pair of images and the audio. The images hold the
 * current values: Load fills them from the store, Increase and Decrease change them, and Apply
 * reads them back. Load has to come before the first Apply, which would otherwise overwrite the
 * saved levels with whatever the images showed.
 */
#include "game/menus/SoundLevels.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Configured.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Image.h"
#include "game/level/SceneSound.h"

namespace SoundLevels {
void Load(const engine::Component& owner, engine::Image& soundB, engine::Image& musicB,
          engine::Ref<engine::AudioSource>& music) {
    music = &SceneSound::Of(owner, "AudioSource");
    soundB.SetFillAmount(engine::Prefs::GetFloat("Volume"));
    musicB.SetFillAmount(engine::Prefs::GetFloat("Music"));
}

void Apply(const engine::Component& owner, const engine::Image& soundB, const engine::Image& musicB,
           const engine::Ref<engine::AudioSource>& music) {
    const float sound = soundB.fillAmount();
    const float tune = musicB.fillAmount();
    engine::AudioListener::SetVolume(sound);
    engine::Configured::Target(owner, music, "music").volume = tune;
    engine::Prefs::SetFloat("Volume", sound);
    engine::Prefs::SetFloat("Music", tune);
}

void Increase(const engine::Component& owner, engine::Image& image) {
    SceneSound::Play(owner, "ClickSound");
    // At 0.9 the step asks for 1.1 and the image's clamp makes it 1; at 1 nothing is added, though
    // the click still sounds.
    if (image.fillAmount() < 1.0f) image.SetFillAmount(image.fillAmount() + kStep);
}

void Decrease(const engine::Component& owner, engine::Image& image) {
    SceneSound::Play(owner, "ClickSound");
    if (image.fillAmount() > 0.0f) image.SetFillAmount(image.fillAmount() - kStep);
}

}  // namespace SoundLevels
