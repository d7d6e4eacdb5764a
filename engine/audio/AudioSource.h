#pragma once
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Component.h"

namespace engine {

// A sound emitter on an object. Play and Stop take effect in the audio phase of the frame;
// an enabled source with playOnAwake plays whenever it is enabled, and a disabled one is silent.
class AudioSource : public Component {
    TW_COMPONENT(AudioSource)

public:
    std::shared_ptr<AudioClip> clip;
    float volume = 1;  // 0..1, scaled by the listener's volume
    bool loop = false;
    bool playOnAwake = true;  // plays each time the source is enabled

    AudioSource();
    AudioSource(const AudioSource& other);
    ~AudioSource() override;

    // Plays the clip from its beginning (restarting it when it already plays).
    void Play();
    // Silences the clip and any one-shots of this source.
    void Stop();
    // From Play until Stop, or until a clip that does not loop has ended.
    bool isPlaying() const { return wantPlaying_ || (enablePlay_ && playOnAwake && clip); }
    // Plays another clip over this one, once, at volume × volumeScale.
    void PlayOneShot(std::shared_ptr<AudioClip> shot, float volumeScale = 1);
    // The mixer's voice of the clip, 0 while it is not sounding (for diagnostics and tests).
    VoiceId voice() const { return voice_; }

    void OnEnable() override;
    void OnDisable() override;

    // Every source alive, in creation order (for the audio system).
    static const std::vector<AudioSource*>& All();

private:
    friend class AudioSystem;
    struct Shot {
        std::shared_ptr<AudioClip> clip;
        float volume;
    };
    bool wantPlaying_ = false;
    bool restart_ = false;     // Play was called since the audio phase last looked
    bool enablePlay_ = false;  // enabled since then: playOnAwake decides there, after the fields are set
    VoiceId voice_ = 0;
    float voiceVolume_ = -1;
    std::vector<Shot> pendingShots_;
    std::vector<VoiceId> shotVoices_;
};

}  // namespace engine
