#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

// Uncompressed PCM sound: interleaved signed 16-bit samples.
struct PcmSound {
    int sampleRate = 22050;
    int channels = 1;
    std::vector<int16_t> samples;
    // Sample frames (one sample per channel each).
    size_t Frames() const { return channels > 0 ? samples.size() / static_cast<size_t>(channels) : 0; }
};

// Reads and writes RIFF/WAVE files holding 8- or 16-bit PCM.
class WavCodec {
public:
    // The sound in the bytes, or nothing with `error` saying what is wrong with them.
    static std::optional<PcmSound> Decode(std::span<const uint8_t> bytes, std::string& error);
    // A 16-bit PCM WAV file of the sound.
    static std::vector<uint8_t> Encode(const PcmSound& sound);
};

}  // namespace engine
