/*
 * Drives audio sources through whole frames and reads the outcome from the recording mixer.
 * Plays() holds records of started sounds, Sounding() names the clips still being heard, and
 * isPlaying() gives the source's own view. A source is set up before the first frame, which is
 * when play-on-awake reaches the mixer. The last test uses the mixer alone, without an engine.
 */
#include <vector>

#include "AudioTest.h"

namespace twtest {
namespace {

using engine::LogLevel;
using Names = std::vector<std::string>;

TEST_F(AudioTest, EnabledLoopingSourcePlaysOnEnableAndADisabledOneIsSilent) {
    auto* engineLoop = Source("Tractor", Clip("engine_loop", 1.0), true);
    auto* water = Source("Hose", Clip("water", 1.0), true);
    // Disabled before any frame has run, so this source has not reached the mixer yet.
    water->SetEnabled(false);
    Frames(1);

    ASSERT_EQ(mixer().Plays().size(), 1u);
    const auto& rec = mixer().Plays()[0];
    EXPECT_EQ(rec.clip, "engine_loop");
    EXPECT_FLOAT_EQ(rec.volume, 1.0f);
    EXPECT_EQ(rec.frame, 1u);
    EXPECT_TRUE(rec.loop);
    EXPECT_TRUE(engineLoop->isPlaying());
    EXPECT_FALSE(water->isPlaying());

    Frames(120);  // a loop keeps sounding past its length
    EXPECT_EQ(mixer().Sounding(), Names{"engine_loop"});

    engineLoop->SetEnabled(false);
    water->SetEnabled(true);
    Frames(1);
    EXPECT_EQ(mixer().Sounding(), Names{"water"});
    EXPECT_FALSE(engineLoop->isPlaying());

    water->gameObject().SetActive(false);  // an inactive object is silent too
    Frames(1);
    EXPECT_TRUE(mixer().Sounding().empty());
    water->gameObject().SetActive(true);
    Frames(1);
    // Enabling the component gave the first play and reactivating its object the second; a loop
    // starts again each time it comes back.
    EXPECT_EQ(mixer().PlayCount("water"), 2);
}

TEST_F(AudioTest, ClipThatDoesNotLoopEndsAfterItsLengthAndPlayRestartsIt) {
    // The last argument turns play-on-awake off, so nothing is recorded until Play() is called.
    auto* s = Source("Ui", Clip("click", 0.5), false, false);
    Frames(1);
    EXPECT_TRUE(mixer().Plays().empty());

    s->Play();
    EXPECT_TRUE(s->isPlaying());  // at once, so "play unless playing" never doubles up
    Frames(1, 0.25);
    Frames(1, 0.25);
    EXPECT_TRUE(s->isPlaying());
    s->Play();  // from the start again: one voice, two plays
    // These two frames bring the time since the first Play() to 1.0 second, twice the clip's
    // length, so it can still sound only because the second Play() rewound it.
    Frames(1, 0.25);
    Frames(1, 0.25);
    EXPECT_EQ(mixer().PlayCount("click"), 2);
    EXPECT_EQ(mixer().Sounding(), Names{"click"});
    Frames(2, 0.25);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(mixer().Sounding().empty());
}

TEST_F(AudioTest, StopAndDestroySilenceEverythingOfTheSource) {
    auto* a = Source("A", Clip("engine_loop", 1), true);
    auto* b = Source("B", Clip("water", 1), true);
    Frames(1);
    a->PlayOneShot(Clip("coin", 1), 0.5f);
    Frames(1);
    EXPECT_EQ(mixer().Sounding(), (Names{"engine_loop", "water", "coin"}));
    EXPECT_FLOAT_EQ(mixer().Plays().back().volume, 0.5f);

    // Stop() ends the one-shot as well as the source's own loop: of the three sounds only B's
    // water is left.
    a->Stop();
    Frames(1);
    EXPECT_EQ(mixer().Sounding(), Names{"water"});
    engine::GameObject::Destroy(&b->gameObject());
    // Destroy() takes effect at the end of a frame, so silence is checked after a second one.
    Frames(2);
    EXPECT_TRUE(mixer().Sounding().empty());
}

TEST_F(AudioTest, VolumeChangesReachThePlayingVoiceClamped) {
    auto* s = Source("A", Clip("music_loop", 1), true);
    // The field itself accepts any number; the limit is applied on the way to the mixer, where 1.7
    // arrives as 1.0.
    s->volume = 1.7f;
    Frames(1);
    EXPECT_FLOAT_EQ(mixer().Plays()[0].volume, 1.0f);
    s->volume = 0.25f;
    Frames(1);
    // Asks for the live voice by its handle, since this change comes after the play was started.
    EXPECT_FLOAT_EQ(mixer().VolumeOf(s->voice()), 0.25f);
}

TEST_F(AudioTest, PlayingADisabledSourceOrNoClipWarnsAndStaysSilent) {
    auto* off = Source("Off", Clip("click", 1), false, false);
    off->SetEnabled(false);
    off->Play();
    auto* empty = Source("Empty", nullptr, false, false);
    empty->Play();
    Frames(1);
    EXPECT_TRUE(mixer().Plays().empty());
    EXPECT_FALSE(off->isPlaying());
    EXPECT_TRUE(log_->Contains(LogLevel::Warning, "'Off' cannot play while it is disabled"));
    EXPECT_TRUE(log_->Contains(LogLevel::Warning, "'Empty' has no clip"));
}

TEST_F(AudioTest, SourcesPlayAgainThroughANewAudioSystem) {
    Source("A", Clip("music_loop", 1), true);
    Frames(1);
    // The engine was given a bare pointer, so the old system must be removed from it before
    // reset() frees the object.
    engine_->RemoveSubsystem(audio_.get());
    audio_.reset();
    audio_ = std::make_unique<engine::AudioSystem>(std::make_unique<engine::NullMixer>());
    engine_->AddSubsystem(audio_.get());
    Frames(1);
    // The new mixer begins with an empty record, so finding the loop here means the source started
    // it afresh instead of holding on to its old voice.
    EXPECT_EQ(mixer().Sounding(), Names{"music_loop"});
}

// A long headless run plays thousands of sounds; the record of them stays bounded and keeps
// the newest, so checks of what just played still hold.
TEST(NullMixerTest, RecordOfPlaysStaysBoundedAndKeepsTheNewest) {
    engine::NullMixer mixer;
    const auto tick = AudioTest::Clip("tick", 0.01);
    const auto coin = AudioTest::Clip("coin", 0.01);
    for (size_t i = 0; i < 3 * engine::NullMixer::kPlayMemory; ++i) {
        // The loop index is passed as the volume, which gives each play a serial number to
        // recognise it by.
        mixer.Play(tick, static_cast<float>(i), false);
        EXPECT_LE(mixer.Plays().size(), engine::NullMixer::kPlayMemory);
    }
    // A vector may reserve more than it holds, so the size check in the loop does not cover
    // memory.
    EXPECT_LE(mixer.Plays().capacity(), engine::NullMixer::kPlayMemory) << "its storage is bounded too";
    mixer.Play(coin, 1, false);
    EXPECT_EQ(mixer.Plays().back().clip, "coin");
    // The coin is last, so the entry before it must be the final tick, numbered 3 * kPlayMemory -
    // 1.
    EXPECT_FLOAT_EQ(mixer.Plays()[mixer.Plays().size() - 2].volume,
                    static_cast<float>(3 * engine::NullMixer::kPlayMemory - 1));
    EXPECT_EQ(mixer.PlayCount("coin"), 1);
    // Old plays may be dropped many at a time, but at least half the limit has to remain.
    EXPECT_GE(mixer.Plays().size(), engine::NullMixer::kPlayMemory / 2);
}

}  // namespace
}  // namespace twtest
