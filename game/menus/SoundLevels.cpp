#include "game/menus/SoundLevels.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Errors.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Image.h"
#include "game/menus/MenuWiring.h"

namespace SoundLevels {
namespace {

engine::Image& ImageOf(const engine::Ref<engine::Image>& image, const char* field) {
    engine::Image* target = image.Get();
    if (!target) throw engine::EngineError(std::string("field '") + field + "' has no image");
    return *target;
}

}  // namespace

void Load(engine::Ref<engine::Image>& soundB, engine::Ref<engine::Image>& musicB,
          engine::Ref<engine::AudioSource>& music) {
    music = &MenuWiring::Need<engine::AudioSource>(MenuWiring::Named("AudioSource"), "audio source");
    ImageOf(soundB, "soundB").SetFillAmount(engine::Prefs::GetFloat("Volume"));
    ImageOf(musicB, "musicB").SetFillAmount(engine::Prefs::GetFloat("Music"));
}

void Apply(const engine::Ref<engine::Image>& soundB, const engine::Ref<engine::Image>& musicB,
           const engine::Ref<engine::AudioSource>& music) {
    const float sound = ImageOf(soundB, "soundB").fillAmount();
    const float tune = ImageOf(musicB, "musicB").fillAmount();
    engine::AudioListener::SetVolume(sound);
    if (!music) throw engine::EngineError("field 'music' has no audio source");
    music->volume = tune;
    engine::Prefs::SetFloat("Volume", sound);
    engine::Prefs::SetFloat("Music", tune);
}

void Increase(const engine::Ref<engine::Image>& level, const char* field) {
    MenuWiring::PlayClickSound();
    engine::Image& image = ImageOf(level, field);
    if (image.fillAmount() < 1.0f) image.SetFillAmount(image.fillAmount() + kStep);
}

void Decrease(const engine::Ref<engine::Image>& level, const char* field) {
    MenuWiring::PlayClickSound();
    engine::Image& image = ImageOf(level, field);
    if (image.fillAmount() > 0.0f) image.SetFillAmount(image.fillAmount() - kStep);
}

}  // namespace SoundLevels
