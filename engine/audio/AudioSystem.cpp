/*
 * Once a frame, Render pushes listener changes to the mixer, lets its time pass, stops released
 * voices, then has Sync turn each source's flags into mixer calls. Sources and system share state
 * directly: the sources set requests, and Sync clears them and stores the resulting voice ids. A
 * single global pointer lets sources find the running system.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullMixer.h"
#include "engine/audio/SdlMixer.h"
#include "engine/core/Engine.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {
namespace {
AudioSystem* current = nullptr;
}

AudioSystem::AudioSystem(std::unique_ptr<AudioMixer> mixer) : mixer_(std::move(mixer)) {
    if (!mixer_) throw EngineError("an audio system needs a mixer");
    // Thrown before current is set; a constructor that throws runs no destructor, so the existing
    // system stays registered.
    if (current) throw EngineError("an audio system already exists");
    current = this;
}

AudioSystem::~AudioSystem() {
    if (auto* e = Engine::Instance()) e->RemoveSubsystem(this);
    // Sources outlive this system's voices: a later system starts their sounds afresh.
    for (AudioSource* s : AudioSource::All()) {
        if (s->voice_) mixer_->Stop(s->voice_);
        for (VoiceId v : s->shotVoices_) mixer_->Stop(v);
        s->voice_ = 0;
        s->shotVoices_.clear();
        // A source that was playing will start its clip from the beginning under the next system;
        // a stopped one stays silent.
        s->restart_ = s->wantPlaying_;
    }
    current = nullptr;
}

AudioSystem* AudioSystem::Current() { return current; }

std::unique_ptr<AudioMixer> AudioSystem::MakeMixer(bool headless) {
    if (!headless)
        if (auto device = SdlMixer::Open()) return device;
    return std::make_unique<NullMixer>();
}

NullMixer* AudioSystem::Recorder() { return dynamic_cast<NullMixer*>(mixer_.get()); }

void AudioSystem::Release(VoiceId voice) {
    if (voice) released_.push_back(voice);
}

void AudioSystem::Render() {
    const float master = AudioListener::Volume();
    // master_ starts at -1, outside the listener's 0..1, so the first frame sends the volume even
    // when it is 0.
    if (master != master_) {
        mixer_->SetMasterVolume(master);
        master_ = master;
    }
    const int held = AudioListener::IsHeld() ? 1 : 0;
    if (held != held_) {
        mixer_->SetPaused(held == 1);
        held_ = held;
    }
    // Time passes before Sync, so a clip ending in this frame is noticed at once, and a voice
    // started below is not charged for time before it began.
    mixer_->Advance(held ? 0.0 : Time::UnscaledDeltaTime());
    // Released voices stop before any source starts a new one, which frees their places in a mixer
    // with a fixed number of channels.
    for (VoiceId v : released_) mixer_->Stop(v);
    released_.clear();
    for (AudioSource* s : AudioSource::All()) Sync(*s);
}

void AudioSystem::Sync(AudioSource& s) {
    if (s.voice_ && !mixer_->IsPlaying(s.voice_)) {
        s.voice_ = 0;
        // A pending restart is spared: Play was called again, so the ended voice must not cancel
        // the new request.
        if (!s.restart_) s.wantPlaying_ = false;  // a clip that does not loop has ended
    }
    const bool audible = s.isActiveAndEnabled();
    if (!audible) s.wantPlaying_ = s.restart_ = s.enablePlay_ = false;  // a disabled source is silent
    if (s.enablePlay_) {
        s.enablePlay_ = false;
        if (s.playOnAwake && s.clip) s.wantPlaying_ = s.restart_ = true;
    }
    const float volume = std::clamp(s.volume, 0.0f, 1.0f);

    if (s.voice_ && (!s.wantPlaying_ || s.restart_)) {
        mixer_->Stop(s.voice_);
        s.voice_ = 0;
    }
    if (s.restart_) {
        s.restart_ = false;
        if (s.clip) s.voice_ = mixer_->Play(s.clip, volume, s.loop);
        s.voiceVolume_ = volume;
        // A missing clip or a failed start drops the request, so it is not retried every frame and
        // isPlaying turns false.
        if (!s.voice_) s.wantPlaying_ = false;
    } else if (s.voice_ && volume != s.voiceVolume_) {
        mixer_->SetVolume(s.voice_, volume);
        s.voiceVolume_ = volume;
    }

    auto& shots = s.shotVoices_;
    shots.erase(std::remove_if(shots.begin(), shots.end(), [this](VoiceId v) { return !mixer_->IsPlaying(v); }),
                shots.end());
    if (!audible) {
        for (VoiceId v : shots) mixer_->Stop(v);
        shots.clear();
        s.pendingShots_.clear();
        return;
    }
    // The volume is fixed at the start, so later changes to the source do not reach a running
    // one-shot. A source at 0.5 with a scale of 3 gives 1.5, clamped to 1.
    for (auto& shot : s.pendingShots_)
        if (VoiceId v = mixer_->Play(shot.clip, std::clamp(volume * shot.volume, 0.0f, 1.0f), false))
            shots.push_back(v);
    s.pendingShots_.clear();
}

}  // namespace engine
