#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioMixer.h"

struct Mix_Chunk;

namespace engine {

// Plays through SDL2_mixer on the sound device, or on SDL's silent dummy driver when no
// device can be opened.
class SdlMixer : public AudioMixer {
public:
    // Opens the device; null (with the reason logged) when not even the dummy driver opens.
    static std::unique_ptr<SdlMixer> Open();
    ~SdlMixer() override;
    SdlMixer(const SdlMixer&) = delete;
    SdlMixer& operator=(const SdlMixer&) = delete;

    const char* Name() const override { return name_.c_str(); }
    VoiceId Play(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) override;
    void Stop(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    bool IsPlaying(VoiceId voice) const override;
    void SetMasterVolume(float volume) override;
    void SetPaused(bool paused) override;

    // The SDL audio driver in use ("pulseaudio", "alsa", "dummy").
    const std::string& Driver() const { return driver_; }
    // Whether no real device opened and the dummy driver stands in.
    bool Silent() const { return driver_ == "dummy"; }
    // Clips converted to the device's format and kept for reuse.
    size_t CachedClips() const { return chunks_.size(); }
    // Bytes held in converted copies (clips already in the device's format need none).
    size_t CopiedBytes() const;

private:
    // A clip in the device's format. Mix_QuickLoad_RAW does not copy: the chunk points into bytes,
    // or into the clip's own samples when they needed no conversion (bytes then stays empty).
    struct Converted {
        std::shared_ptr<const AudioClip> clip;
        std::vector<uint8_t> bytes;
        Mix_Chunk* chunk = nullptr;
        ~Converted();
    };
    SdlMixer(std::string driver, int rate, uint16_t format, int channels);
    Converted* ChunkFor(const std::shared_ptr<const AudioClip>& clip);
    void DropUnused();
    int ChannelOf(VoiceId voice) const;

    std::string driver_;
    std::string name_;
    int rate_;
    uint16_t format_;
    int channels_;
    bool paused_ = false;
    std::map<const AudioClip*, std::unique_ptr<Converted>> chunks_;
    std::vector<VoiceId> channelVoice_;           // the voice each mixing channel plays
    std::vector<const Converted*> channelChunk_;  // and what it plays
    VoiceId next_ = 1;
};

}  // namespace engine
