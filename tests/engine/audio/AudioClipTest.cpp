/*
 * These tests check loading sounds by name from the asset folder and decoding WAV bytes directly.
 * The AudioClip tests write files into a scratch folder that stands in for the global asset root
 * while a test runs; the codec tests build their bytes in memory with Wav(). Failures are checked
 * by the reason given, either in an error string or in the log.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/audio/AudioClip.h"
#include "engine/audio/WavCodec.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"

namespace {

using engine::AudioClip;
using engine::LogLevel;
using engine::PcmSound;
using engine::WavCodec;
namespace fs = std::filesystem;
using namespace std::string_literals;

// Callers pass literals with the `s` suffix wherever the data holds zero bytes, because a plain
// literal would end at the first of them.
std::vector<uint8_t> Bytes(std::string_view s) { return std::vector<uint8_t>(s.begin(), s.end()); }

// Clips load from a scratch asset folder that each test fills.
class AudioClipTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The asset root is global, so the old one is remembered and put back in TearDown, before
        // the scratch folder is deleted.
        oldRoot_ = engine::Paths::AssetRoot();
        root_ = fs::temp_directory_path() /
                ("tw-audio-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(root_ / "sounds");
        engine::Paths::SetAssetRoot(root_);
    }
    void TearDown() override {
        engine::Paths::SetAssetRoot(oldRoot_);
        fs::remove_all(root_);
    }
    void Write(const std::string& name, const std::vector<uint8_t>& bytes) {
        // The stream is a temporary and closes at the end of this statement, so the file is
        // complete before a test loads it.
        std::ofstream(root_ / "sounds" / (name + ".wav"), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    fs::path oldRoot_, root_;
    engine::LogCapture log_;
};

TEST_F(AudioClipTest, LoadsAWavByNameAndSharesItWhileInUse) {
    PcmSound pcm;
    pcm.sampleRate = 22050;
    // Includes both ends of the 16-bit range, where a scaling or sign error would show.
    pcm.samples = {0, 1000, -1000, 32767, -32768};
    Write("click", WavCodec::Encode(pcm));

    auto clip = AudioClip::Load("click");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name(), "click");
    EXPECT_EQ(clip->frequency(), 22050);
    EXPECT_EQ(clip->channels(), 1);
    EXPECT_EQ(clip->sound().samples, pcm.samples);
    EXPECT_DOUBLE_EQ(clip->length(), 5.0 / 22050);
    // The same object is returned because `clip` still holds it.
    EXPECT_EQ(AudioClip::Load("click"), clip);
}

TEST_F(AudioClipTest, LoadErrorsNameTheFileAndTheFault) {
    Write("broken", Bytes("RIFF\x10\0\0\0WAVEjunk"s));
    struct Case {
        const char* name;
        const char* says;
    };
    // A missing file, damaged contents, a name that would lead out of the sounds folder, and no
    // name at all.
    for (const Case c : {Case{"moo", "sounds/moo.wav"}, Case{"broken", "broken.wav is broken: no format chunk"},
                         Case{"../secrets", "may hold only letters"}, Case{"", "empty"}}) {
        std::string error;
        EXPECT_FALSE(AudioClip::TryLoad(c.name, error)) << c.name;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
    // Load() writes the reason to the log, where TryLoad() hands it to the caller.
    EXPECT_FALSE(AudioClip::Load("moo"));
    EXPECT_TRUE(
        log_.Contains(LogLevel::Error, "sound 'moo' not found: no file " + (root_ / "sounds" / "moo.wav").string()));
}

// A RIFF/WAVE header with one fmt chunk of the given encoding, channels, rate and bits, then `rest`.
std::vector<uint8_t> Wav(uint16_t encoding, uint16_t channels, uint32_t rate, uint16_t bits, std::string_view rest) {
    // The RIFF size is left at zero; the fmt chunk gives its own size as 16 bytes.
    std::vector<uint8_t> out = Bytes("RIFF\0\0\0\0WAVEfmt \x10\0\0\0"s);
    // WAV numbers are little-endian: 22050, or 0x5622, is stored as 22 56.
    auto u16 = [&](uint16_t v) { out.push_back(v & 0xFF), out.push_back(v >> 8); };
    auto u32 = [&](uint32_t v) { u16(v & 0xFFFF), u16(v >> 16); };
    // Bytes per second and bytes per frame are derived: 22050 Hz, mono, 16 bits gives 44100 and 2.
    u16(encoding), u16(channels), u32(rate), u32(rate * channels * bits / 8), u16(channels * bits / 8), u16(bits);
    out.insert(out.end(), rest.begin(), rest.end());
    return out;
}

TEST(WavCodecTest, RejectsBrokenOrUnsupportedFilesSayingWhy) {
    struct Case {
        std::vector<uint8_t> bytes;
        const char* says;
    };
    // In the truncated case the data chunk announces 8 bytes but only 2 follow. Encoding 3 is
    // floating point, where 1 is PCM.
    const Case cases[] = {
        {Bytes("OggS not a wav at all"), "not a RIFF/WAVE"},
        {Wav(1, 1, 22050, 16, ""), "no data chunk"},
        {Wav(1, 1, 22050, 16, "data\x08\0\0\0\1\0"s), "truncated"},
        {Wav(3, 1, 22050, 32, "data\0\0\0\0"s), "only PCM"},
        {Wav(1, 1, 22050, 24, "data\0\0\0\0"s), "24 bits"},
        {Wav(1, 0, 22050, 16, "data\0\0\0\0"s), "0 channels"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(WavCodec::Decode(c.bytes, error));
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
}

TEST(WavCodecTest, ReadsEightBitStereoAndSkipsUnknownChunks) {
    // The LIST chunk holds 3 bytes, and RIFF pads odd chunks to an even length. A reader that
    // missed the extra zero would not find "data".
    const auto bytes = Wav(1, 2, 8000, 8, "LIST\3\0\0\0abc\0data\4\0\0\0\x80\xFF\0\x80"s);
    std::string error;
    const auto pcm = WavCodec::Decode(bytes, error);
    ASSERT_TRUE(pcm) << error;
    EXPECT_EQ(pcm->channels, 2);
    EXPECT_EQ(pcm->sampleRate, 8000);
    EXPECT_EQ(pcm->Frames(), 2u);
    // Samples of 8 bits are unsigned around 128, so each becomes (value - 128) * 256: 0x80 gives
    // 0, 0xFF gives 32512 and 0 gives -32768. Four samples in two channels make two frames.
    EXPECT_EQ(pcm->samples, (std::vector<int16_t>{0, 127 << 8, -128 << 8, 0}));
}

}  // namespace
