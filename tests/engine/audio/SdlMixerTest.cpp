/*
 * Runs the SDL mixer without sound hardware by choosing the driver through SDL_AUDIODRIVER before
 * each Open(). The tests cover voice handles, when a clip's samples are copied, and the fallback
 * when the requested driver cannot be opened.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SdlMixer.h"
#include "engine/core/Log.h"

namespace {

using engine::LogLevel;
using engine::SdlMixer;

// One second at 22050 Hz with each sample at 1000. The copy test relies on this being a format the
// device takes as it is.
std::shared_ptr<engine::AudioClip> Tone() {
    engine::PcmSound pcm;
    pcm.sampleRate = 22050;
    pcm.samples.assign(22050, 1000);
    return engine::AudioClip::FromPcm("tone", std::move(pcm));
}

// Sets SDL_AUDIODRIVER for one test and puts the old value back.
class DriverEnv {
public:
    explicit DriverEnv(const char* value) {
        // Copied into a string before setenv runs, because changing the variable may invalidate
        // the pointer getenv returned.
        if (const char* old = std::getenv("SDL_AUDIODRIVER")) old_ = old;
        setenv("SDL_AUDIODRIVER", value, 1);
    }
    ~DriverEnv() {
        if (old_.empty())
            unsetenv("SDL_AUDIODRIVER");
        else
            setenv("SDL_AUDIODRIVER", old_.c_str(), 1);
    }

private:
    std::string old_;
};

TEST(SdlMixerTest, PlaysStopsAndHoldsVoicesOnTheDevice) {
    // Declared before the mixer and so destroyed after it: the old driver name comes back only
    // once the device is closed.
    DriverEnv env("dummy");
    auto mixer = SdlMixer::Open();
    ASSERT_TRUE(mixer);
    EXPECT_EQ(mixer->Driver(), "dummy");
    const auto clip = Tone();
    const auto loop = mixer->Play(clip, 0.5f, true);
    const auto once = mixer->Play(clip, 1.0f, false);
    // Zero stands for no voice, which is why IsPlaying(0) below must be false. Two plays of one
    // clip still need two handles, or stopping the loop would also stop the other.
    ASSERT_NE(loop, 0u);
    EXPECT_NE(loop, once);
    EXPECT_EQ(mixer->CachedClips(), 1u);  // converted once, played twice
    EXPECT_TRUE(mixer->IsPlaying(loop));
    mixer->SetPaused(true);
    EXPECT_TRUE(mixer->IsPlaying(loop));  // held, not ended
    mixer->SetPaused(false);
    mixer->Stop(loop);
    EXPECT_FALSE(mixer->IsPlaying(loop));
    EXPECT_FALSE(mixer->IsPlaying(0));
}

// The game's sounds play from their own samples; a clip in another format gets one copy in the
// device's, which plays too.
TEST(SdlMixerTest, ClipsInTheDevicesFormatAreNotCopied) {
    DriverEnv env("dummy");
    auto mixer = SdlMixer::Open();
    ASSERT_TRUE(mixer);
    ASSERT_NE(mixer->Play(Tone(), 1.0f, true), 0u);
    EXPECT_EQ(mixer->CopiedBytes(), 0u);
    engine::PcmSound stereo;
    stereo.sampleRate = 44100;
    stereo.channels = 2;
    // One second of stereo: 2 * 44100 samples of two bytes are 176400 bytes, the most its
    // converted copy may take.
    stereo.samples.assign(2 * 44100, 1000);
    const auto voice = mixer->Play(engine::AudioClip::FromPcm("stereo", std::move(stereo)), 1.0f, true);
    EXPECT_NE(voice, 0u);
    EXPECT_TRUE(mixer->IsPlaying(voice));
    EXPECT_GT(mixer->CopiedBytes(), 0u);
    EXPECT_LE(mixer->CopiedBytes(), 2u * 44100 * sizeof(int16_t));  // kept at its size, not the converter's room
}

TEST(SdlMixerTest, FallsBackToTheDummyDriverAndSaysSoOnce) {
    engine::LogCapture log;
    DriverEnv env("no-such-driver");
    // Each pass opens and closes its own mixer, so whatever remembers that the notice was given
    // has to outlive the first one.
    for (int i = 0; i < 2; ++i) {
        auto mixer = SdlMixer::Open();
        ASSERT_TRUE(mixer);
        EXPECT_TRUE(mixer->Silent());
    }
    int told = 0;
    // The comparison adds 0 or 1, so this counts matching lines over both opens.
    for (const auto& line : log.Lines()) told += line.text.find("silent dummy driver") != std::string::npos;
    EXPECT_EQ(told, 1);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "no-such-driver"));
}

}  // namespace
