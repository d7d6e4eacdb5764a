#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioMixer.h"

namespace engine {

// One sound started through the null mixer.
struct PlayRecord {
    std::string clip;
    float volume;    // the source's volume
    float master;    // the listener's volume at the time
    uint64_t frame;  // the frame it started in
    bool loop;
};

// A silent mixer for headless runs: keeps time with the frame loop and records what played,
// for tests and QA scripts.
class NullMixer : public AudioMixer {
public:
    const char* Name() const override { return "null"; }
    VoiceId Play(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) override;
    void Stop(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    bool IsPlaying(VoiceId voice) const override;
    void SetMasterVolume(float volume) override { master_ = volume; }
    void SetPaused(bool paused) override { paused_ = paused; }
    void Advance(double seconds) override;

    // The record serves the checks of tests and scripts; a long headless run (a soak, a
    // campaign in a loop) must not grow it without bound: past the limit only the newest half
    // is kept.
    static constexpr size_t kPlayMemory = 4096;
    // The sounds started since the mixer was made (or cleared), in order: the newest
    // kPlayMemory at most.
    const std::vector<PlayRecord>& Plays() const { return plays_; }
    void ClearPlays() { plays_.clear(); }
    // How many times a clip of that name was started, among the plays still recorded.
    int PlayCount(std::string_view clip) const;
    // The names of the clips sounding now, in the order they started.
    std::vector<std::string> Sounding() const;
    // The volume a voice plays at now, or a negative number when it is not sounding.
    float VolumeOf(VoiceId voice) const;
    float MasterVolume() const { return master_; }
    bool Paused() const { return paused_; }

private:
    struct Voice {
        VoiceId id;
        std::shared_ptr<const AudioClip> clip;
        float volume;
        bool loop;
        double position = 0;
    };
    const Voice* FindVoice(VoiceId id) const;

    std::vector<PlayRecord> plays_;
    std::vector<Voice> voices_;
    VoiceId next_ = 1;
    float master_ = 1;
    bool paused_ = false;
};

}  // namespace engine
