#include "game/menus/SoundLevels.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Configured.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Image.h"
#include "game/level/SceneSound.h"

namespace SoundLevels {
void Load(const engine::Component& owner, engine::Ref<engine::Image>& soundB, engine::Ref<engine::Image>& musicB,
          engine::Ref<engine::AudioSource>& music) {
    music = &SceneSound::Of(owner, "AudioSource");
    engine::Configured::Target(owner, soundB, "soundB").SetFillAmount(engine::Prefs::GetFloat("Volume"));
    engine::Configured::Target(owner, musicB, "musicB").SetFillAmount(engine::Prefs::GetFloat("Music"));
}

void Apply(const engine::Component& owner, const engine::Ref<engine::Image>& soundB,
           const engine::Ref<engine::Image>& musicB, const engine::Ref<engine::AudioSource>& music) {
    const float sound = engine::Configured::Target(owner, soundB, "soundB").fillAmount();
    const float tune = engine::Configured::Target(owner, musicB, "musicB").fillAmount();
    engine::AudioListener::SetVolume(sound);
    engine::Configured::Target(owner, music, "music").volume = tune;
    engine::Prefs::SetFloat("Volume", sound);
    engine::Prefs::SetFloat("Music", tune);
}

void Increase(const engine::Component& owner, const engine::Ref<engine::Image>& level, const char* field) {
    SceneSound::Play(owner, "ClickSound");
    engine::Image& image = engine::Configured::Target(owner, level, field);
    if (image.fillAmount() < 1.0f) image.SetFillAmount(image.fillAmount() + kStep);
}

void Decrease(const engine::Component& owner, const engine::Ref<engine::Image>& level, const char* field) {
    SceneSound::Play(owner, "ClickSound");
    engine::Image& image = engine::Configured::Target(owner, level, field);
    if (image.fillAmount() > 0.0f) image.SetFillAmount(image.fillAmount() - kStep);
}

}  // namespace SoundLevels
