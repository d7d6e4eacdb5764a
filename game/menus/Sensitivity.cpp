#include "game/menus/Sensitivity.h"

#include "engine/audio/AudioSource.h"
#include "engine/ui/Image.h"
#include "game/menus/SoundLevels.h"

const engine::MethodTable Sensitivity::methods{
    TW_METHOD(Sensitivity, IncSound),
    TW_METHOD(Sensitivity, DecSound),
    TW_METHOD(Sensitivity, IncMusic),
    TW_METHOD(Sensitivity, DecMusic),
};

void Sensitivity::Start() { SoundLevels::Load(*this, soundB, musicB, music); }
void Sensitivity::Update() { SoundLevels::Apply(*this, soundB, musicB, music); }
void Sensitivity::IncSound() { SoundLevels::Increase(*this, soundB, "soundB"); }
void Sensitivity::DecSound() { SoundLevels::Decrease(*this, soundB, "soundB"); }
void Sensitivity::IncMusic() { SoundLevels::Increase(*this, musicB, "musicB"); }
void Sensitivity::DecMusic() { SoundLevels::Decrease(*this, musicB, "musicB"); }
