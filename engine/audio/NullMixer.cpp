/*
 * Imitates a sound device with two lists: Play adds both a lasting record and a live voice, and
 * Advance moves the live voices on and drops the finished ones. Stopping or ending a voice leaves
 * its record in place, so a test can ask separately what was started and what still sounds.
 */
#include "engine/audio/NullMixer.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/core/Time.h"

namespace engine {

VoiceId NullMixer::Play(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) {
    if (!clip) return 0;
    // Made room for before the push, so the list's storage never outgrows kPlayMemory.
    if (plays_.size() >= kPlayMemory) plays_.erase(plays_.begin(), plays_.begin() + kPlayMemory / 2);
    plays_.push_back({clip->name(), volume, master_, Time::FrameCount(), loop});
    // Ids count up from 1 and are not reused, so 0 stays free for "none" and a stale id matches no
    // later voice.
    voices_.push_back({next_, clip, volume, loop});
    return next_++;
}

void NullMixer::Stop(VoiceId voice) {
    voices_.erase(std::remove_if(voices_.begin(), voices_.end(), [voice](const Voice& v) { return v.id == voice; }),
                  voices_.end());
}

void NullMixer::SetVolume(VoiceId voice, float volume) {
    for (auto& v : voices_)
        if (v.id == voice) v.volume = volume;
}

// The pointer leads into voices_ and holds only until that list next changes.
const NullMixer::Voice* NullMixer::FindVoice(VoiceId id) const {
    for (const auto& v : voices_)
        if (v.id == id) return &v;
    return nullptr;
}

bool NullMixer::IsPlaying(VoiceId voice) const { return FindVoice(voice) != nullptr; }

float NullMixer::VolumeOf(VoiceId voice) const {
    const Voice* v = FindVoice(voice);
    return v ? v->volume : -1.0f;
}

void NullMixer::Advance(double seconds) {
    if (paused_) return;
    for (auto& v : voices_) v.position += seconds;
    // A one-second clip advanced by 0.4 three times is dropped at 1.2. An empty clip goes at the
    // next unpaused Advance, even one of 0 seconds.
    voices_.erase(std::remove_if(voices_.begin(), voices_.end(),
                                 [](const Voice& v) { return !v.loop && v.position >= v.clip->length(); }),
                  voices_.end());
}

int NullMixer::PlayCount(std::string_view clip) const {
    return static_cast<int>(
        std::count_if(plays_.begin(), plays_.end(), [clip](const PlayRecord& r) { return r.clip == clip; }));
}

std::vector<std::string> NullMixer::Sounding() const {
    std::vector<std::string> out;
    for (const auto& v : voices_) out.push_back(v.clip->name());
    return out;
}

}  // namespace engine
