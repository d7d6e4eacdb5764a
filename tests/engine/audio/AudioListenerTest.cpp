/*
 * Checks the listener's volume and its two separate pause switches by setting them through static
 * calls, running frames and reading what the recording mixer received. The listener's own getters
 * are read straight away, but the mixer is looked at only after a frame has run.
 */
#include <cmath>
#include <limits>

#include "AudioTest.h"

namespace twtest {
namespace {

using engine::AudioListener;

TEST_F(AudioTest, ListenerVolumeIsClampedAndScalesTheMix) {
    struct Case {
        float set, expect;
    };
    // NaN has its own case because it compares false with everything, so a plain range check could
    // let it through.
    for (const Case c :
         {Case{0.5f, 0.5f}, Case{-1.0f, 0.0f}, Case{3.0f, 1.0f}, Case{std::numeric_limits<float>::quiet_NaN(), 0.0f}}) {
        AudioListener::SetVolume(c.set);
        EXPECT_FLOAT_EQ(AudioListener::Volume(), c.expect) << "set " << c.set;
    }
    AudioListener::SetVolume(0.25f);
    Source("Music", Clip("music_loop", 1), true);
    Frames(1);
    EXPECT_FLOAT_EQ(mixer().MasterVolume(), 0.25f);
    EXPECT_FLOAT_EQ(mixer().Plays()[0].master, 0.25f);
    AudioListener::SetVolume(1);
    Frames(1);
    EXPECT_FLOAT_EQ(mixer().MasterVolume(), 1.0f);
}

TEST_F(AudioTest, PauseHoldsEverySoundAndResumeCarriesOn) {
    auto* s = Source("Ui", Clip("success", 0.5), false);
    Frames(1, 0.25);
    // The ten held frames span 2.5 seconds, five times the clip's length, so the clip survives
    // them only if its time stands still.
    AudioListener::SetPause(true);
    Frames(10, 0.25);  // held: the clip does not run out
    EXPECT_TRUE(mixer().Paused());
    EXPECT_TRUE(s->isPlaying());
    AudioListener::SetPause(false);
    Frames(1, 0.25);
    EXPECT_FALSE(mixer().Paused());
    EXPECT_TRUE(s->isPlaying());
    Frames(2, 0.25);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioTest, FocusPauseHoldsTheMixWithoutTouchingTheGamesPause) {
    Frames(1);
    AudioListener::SetFocusPause(true);
    Frames(1);
    EXPECT_TRUE(mixer().Paused());
    EXPECT_FALSE(AudioListener::IsPaused());
    // Set before the focus pause is lifted, so the two overlap: the mixer stays held while either
    // one is on.
    AudioListener::SetPause(true);
    AudioListener::SetFocusPause(false);
    Frames(1);
    EXPECT_TRUE(mixer().Paused());  // the game's pause still holds it
    AudioListener::SetPause(false);
    Frames(1);
    EXPECT_FALSE(mixer().Paused());
}

}  // namespace
}  // namespace twtest
