#pragma once
#include <memory>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Subsystem.h"

namespace engine {

class AudioSource;
class NullMixer;

// Brings the mixer in line with the sources and the listener once a frame, in the audio
// phase: starts and stops voices, applies volumes and the pause. Register it with
// Engine::AddSubsystem; one exists at a time.
class AudioSystem : public Subsystem {
public:
    FramePhase Phase() const override { return FramePhase::Audio; }
    explicit AudioSystem(std::unique_ptr<AudioMixer> mixer);
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // The null mixer for headless runs, else the sound device (or SDL's silent dummy driver
    // when no device opens, or the null mixer when even that fails).
    static std::unique_ptr<AudioMixer> MakeMixer(bool headless);
    // The running system, or null.
    static AudioSystem* Current();

    void Render() override;

    AudioMixer& Mixer() { return *mixer_; }
    // The recording mixer when this system plays through one, else null.
    NullMixer* Recorder();

private:
    friend class AudioSource;
    // Stops a voice whose source has let go of it (at the next audio phase).
    void Release(VoiceId voice);
    void Sync(AudioSource& source);

    std::unique_ptr<AudioMixer> mixer_;
    std::vector<VoiceId> released_;
    float master_ = -1;
    int held_ = -1;  // unknown until the first frame
};

}  // namespace engine
