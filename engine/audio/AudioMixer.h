#pragma once
#include <cstdint>
#include <memory>

namespace engine {

class AudioClip;

// One playing sound of a mixer; 0 means none.
using VoiceId = uint64_t;

// What the audio system plays through: the sound device or the recording null mixer.
class AudioMixer {
public:
    virtual ~AudioMixer() = default;
    // A short name for logs ("null", "sdl:pulseaudio").
    virtual const char* Name() const = 0;
    // Starts the clip from its beginning at a volume of 0..1; 0 when it could not start.
    virtual VoiceId Play(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    // Whether the voice still sounds (a held mix counts as sounding).
    virtual bool IsPlaying(VoiceId voice) const = 0;
    // Scales every voice, 0..1.
    virtual void SetMasterVolume(float volume) = 0;
    // Holds or resumes every voice, new ones included.
    virtual void SetPaused(bool paused) = 0;
    // Real seconds since the last call; a device keeps its own time, the null mixer keeps this one.
    virtual void Advance(double seconds) { (void)seconds; }
};

}  // namespace engine
