#pragma once
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "engine/audio/WavCodec.h"

namespace engine {

// A sound the game can play: decoded samples with a name. Clips are shared and immutable.
class AudioClip {
public:
    // Loads <AssetRoot>/sounds/<name>.wav (the same clip while it is still in use elsewhere);
    // null with an error logged naming the file and what is wrong with it.
    static std::shared_ptr<AudioClip> Load(std::string_view name);
    // As Load, but hands back the reason instead of logging it.
    static std::shared_ptr<AudioClip> TryLoad(std::string_view name, std::string& error);
    // A clip from WAV bytes; null with `error` set when they are not a usable WAV.
    static std::shared_ptr<AudioClip> FromWav(std::string name, std::span<const uint8_t> bytes, std::string& error);
    // A clip from samples made in code (tests, tones).
    static std::shared_ptr<AudioClip> FromPcm(std::string name, PcmSound sound);
    // Where the clip of a name lives; names must be plain (letters, digits, '_', '-').
    static std::filesystem::path PathFor(std::string_view name);
    // Why a string cannot name a clip, or an empty string when it can.
    static std::string NameProblem(std::string_view name);

    AudioClip(std::string name, PcmSound sound);

    const std::string& name() const { return name_; }
    const PcmSound& sound() const { return sound_; }
    int frequency() const { return sound_.sampleRate; }
    int channels() const { return sound_.channels; }
    size_t samples() const { return sound_.Frames(); }
    // Seconds of sound.
    double length() const;

private:
    std::string name_;
    PcmSound sound_;
};

}  // namespace engine
