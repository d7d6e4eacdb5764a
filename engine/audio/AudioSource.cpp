/*
 * Records what a source wants and leaves the sounding to AudioSystem::Sync, which reads the flags
 * and queued one-shots in the audio phase. Each source enters a shared list on construction and
 * leaves it on destruction, and the system walks that list. Voices that a source gives up are
 * handed to AudioSystem::Release rather than stopped here.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
std::vector<AudioSource*>& Registry() {
    static std::vector<AudioSource*> all;
    return all;
}
}  // namespace

const std::vector<AudioSource*>& AudioSource::All() { return Registry(); }

AudioSource::AudioSource() { Registry().push_back(this); }

// A copy starts silent: voices belong to the original.
AudioSource::AudioSource(const AudioSource& other)
    : Component(other), clip(other.clip), volume(other.volume), loop(other.loop), playOnAwake(other.playOnAwake) {
    Registry().push_back(this);
}

AudioSource::~AudioSource() {
    auto& all = Registry();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
    // With no current system there are no voices to hand back, since its destructor has already
    // stopped and cleared them.
    if (AudioSystem* system = AudioSystem::Current()) {
        system->Release(voice_);
        for (VoiceId v : shotVoices_) system->Release(v);
    }
}

void AudioSource::Play() {
    if (!isActiveAndEnabled()) {
        Log::Warning("AudioSource on '" + gameObject().Path() + "' cannot play while it is disabled or inactive");
        return;
    }
    if (!clip) {
        Log::Warning("AudioSource on '" + gameObject().Path() + "' has no clip to play");
        return;
    }
    wantPlaying_ = true;
    restart_ = true;
    enablePlay_ = false;
}

void AudioSource::Stop() {
    wantPlaying_ = false;
    restart_ = false;
    enablePlay_ = false;
    pendingShots_.clear();
    // The clip's own voice stays in voice_: Sync stops it on seeing wantPlaying_ false. One-shots
    // have no such flag, so their voices are released here.
    if (AudioSystem* system = AudioSystem::Current()) {
        for (VoiceId v : shotVoices_) system->Release(v);
        shotVoices_.clear();
    }
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> shot, float volumeScale) {
    if (!isActiveAndEnabled() || !shot) return;
    pendingShots_.push_back({std::move(shot), volumeScale});
}

// Scene code sets the clip after adding the source, so the choice waits for the audio phase.
void AudioSource::OnEnable() { enablePlay_ = true; }

void AudioSource::OnDisable() { Stop(); }

}  // namespace engine
