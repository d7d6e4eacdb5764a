/*
 * Converts WAV bytes to 16-bit samples and back. Decode walks the chunks in order, remembers the
 * format when it meets one, skips unknown chunks and returns at the first data chunk; a failure
 * yields nullopt with the reason in error. Encode writes a fixed 44-byte header and then the
 * samples, in 16 bits even when the sound was decoded from 8. The small helpers work byte by byte
 * in little-endian order, so neither the host's byte order nor alignment matters.
 */
#include "engine/audio/WavCodec.h"

#include <cstring>

namespace engine {
namespace {

// The top byte is widened to unsigned first, because shifting 0x80 or more by 24 would not fit in
// a signed int.
uint32_t ReadU32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }
uint16_t ReadU16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

void PutU32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void PutU16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}
void PutTag(std::vector<uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(tag[i]));
}

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatExtensible = 0xFFFE;
constexpr int kMaxRate = 384000;
constexpr int kMaxChannels = 8;

}  // namespace

std::optional<PcmSound> WavCodec::Decode(std::span<const uint8_t> bytes, std::string& error) {
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
        error = "not a RIFF/WAVE file";
        return std::nullopt;
    }
    bool haveFormat = false;
    uint16_t format = 0, channels = 0, bits = 0;
    uint32_t rate = 0;
    size_t at = 12;
    // A chunk header takes 8 bytes; fewer left over at the end are ignored. The same condition
    // keeps the subtraction for available from going below zero.
    while (at + 8 <= bytes.size()) {
        const uint8_t* chunk = bytes.data() + at;
        const uint32_t size = ReadU32(chunk + 4);
        const size_t body = at + 8;
        const size_t available = bytes.size() - body;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            // The declared size and the bytes really present are both tested, as the fields below
            // are read up to offset 24 of the chunk.
            if (size < 16 || available < 16) {
                error = "format chunk is too short";
                return std::nullopt;
            }
            format = ReadU16(chunk + 8);
            channels = ReadU16(chunk + 10);
            rate = ReadU32(chunk + 12);
            bits = ReadU16(chunk + 22);
            // The extensible form keeps the real encoding in the first two bytes of its subformat,
            // 24 bytes into the body and so 32 from the chunk's start. A shorter chunk keeps the
            // extensible code and is refused as unsupported at the data chunk.
            if (format == kFormatExtensible && size >= 40 && available >= 40) format = ReadU16(chunk + 32);
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!haveFormat) {
                error = "data chunk comes before the format chunk";
                return std::nullopt;
            }
            if (format != kFormatPcm) {
                error = "unsupported encoding " + std::to_string(format) + " (only PCM)";
                return std::nullopt;
            }
            if (bits != 8 && bits != 16) {
                error = "unsupported sample size of " + std::to_string(bits) + " bits (only 8 or 16)";
                return std::nullopt;
            }
            if (channels < 1 || channels > kMaxChannels || rate < 1 || rate > kMaxRate) {
                error = "implausible format: " + std::to_string(channels) + " channels at " + std::to_string(rate) +
                        " Hz";
                return std::nullopt;
            }
            if (size > available) {
                error = "data chunk is truncated (" + std::to_string(available) + " of " + std::to_string(size) +
                        " bytes present)";
                return std::nullopt;
            }
            PcmSound out;
            out.sampleRate = static_cast<int>(rate);
            out.channels = channels;
            const uint8_t* data = bytes.data() + body;
            const size_t frameBytes = static_cast<size_t>(channels) * (bits / 8);
            // Counts whole frames only: 10 bytes of 16-bit stereo hold two 4-byte frames, so 4
            // samples, and the last 2 bytes are dropped. The checks above keep frameBytes from
            // being zero. An empty data chunk decodes to a sound with no samples.
            const size_t count = (size / frameBytes) * channels;
            out.samples.resize(count);
            // 8-bit samples are unsigned around 128, while 16-bit ones are signed: 128 becomes 0,
            // 0 becomes -32768 and 255 becomes 32512.
            for (size_t i = 0; i < count; ++i)
                out.samples[i] = bits == 16 ? static_cast<int16_t>(ReadU16(data + 2 * i))
                                            : static_cast<int16_t>((data[i] - 128) << 8);
            return out;
        }
        // From offset 12, a chunk of size 5 has its body at 20 and the next header at 26, after
        // one padding byte.
        at = body + size + (size & 1);  // chunks are padded to even sizes
    }
    error = haveFormat ? "no data chunk" : "no format chunk";
    return std::nullopt;
}

std::vector<uint8_t> WavCodec::Encode(const PcmSound& sound) {
    const uint32_t dataBytes = static_cast<uint32_t>(sound.samples.size() * 2);
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // The RIFF size leaves out its own tag and size field, so it is the 44 header bytes less 8,
    // plus the data: 100 samples give 236 in a file of 244 bytes.
    PutU32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    PutU32(out, 16);
    PutU16(out, kFormatPcm);
    PutU16(out, static_cast<uint16_t>(sound.channels));
    PutU32(out, static_cast<uint32_t>(sound.sampleRate));
    // Bytes per second, then bytes per frame: 22050 Hz mono gives 44100 and 2.
    PutU32(out, static_cast<uint32_t>(sound.sampleRate * sound.channels * 2));
    PutU16(out, static_cast<uint16_t>(sound.channels * 2));
    PutU16(out, 16);
    PutTag(out, "data");
    PutU32(out, dataBytes);
    // Two bytes a sample keep the data even, so no padding byte follows.
    for (const int16_t s : sound.samples) PutU16(out, static_cast<uint16_t>(s));
    return out;
}

}  // namespace engine
