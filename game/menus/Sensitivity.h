#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioSource;
class Image;
}  // namespace engine

// A settings panel's sound and music controls, for any scene.
class Sensitivity : public engine::Behaviour {
    TW_COMPONENT(Sensitivity)
    TW_METHODS

public:
    engine::Ref<engine::Image> soundB;       // sound level display (fill amount = level)
    engine::Ref<engine::Image> musicB;       // music level display (fill amount = level)
    engine::Ref<engine::AudioSource> music;  // the background music, found at start

    std::vector<engine::FieldProblem> Missing() const override;
    // Finds the music and shows the stored levels.
    void Start() override;
    // Applies both levels and stores them.
    void Update() override;

    // The level buttons.
    void IncSound();
    void DecSound();
    void IncMusic();
    void DecMusic();
};
