/*
 * Hands a settings panel's sound and music controls on to SoundLevels. Start fills both images
 * from the stored levels and finds the music source; after that each button moves one image's fill
 * amount, and the next Update carries both fill amounts to the audio and the store.
 */
#include "game/menus/Sensitivity.h"

#include "engine/core/FieldCheck.h"

#include "engine/audio/AudioSource.h"
#include "engine/ui/Image.h"
#include "game/menus/SoundLevels.h"

const engine::MethodTable Sensitivity::methods{
    TW_METHOD(Sensitivity, IncSound),
    TW_METHOD(Sensitivity, DecSound),
    TW_METHOD(Sensitivity, IncMusic),
    TW_METHOD(Sensitivity, DecMusic),
};

// The music source is not checked because Start assigns it.
std::vector<engine::FieldProblem> Sensitivity::Missing() const {
    return engine::FieldCheck().Set(soundB, "soundB").Set(musicB, "musicB").Problems();
}

void Sensitivity::Start() { SoundLevels::Load(*this, *soundB, *musicB, music); }
void Sensitivity::Update() { SoundLevels::Apply(*this, *soundB, *musicB, music); }
void Sensitivity::IncSound() { SoundLevels::Increase(*this, *soundB); }
void Sensitivity::DecSound() { SoundLevels::Decrease(*this, *soundB); }
void Sensitivity::IncMusic() { SoundLevels::Increase(*this, *musicB); }
void Sensitivity::DecMusic() { SoundLevels::Decrease(*this, *musicB); }
