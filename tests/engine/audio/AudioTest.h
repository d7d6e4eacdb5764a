#pragma once
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullMixer.h"
#include "support/EngineTest.h"

namespace twtest {

// A headless engine with the audio system playing through the recording null mixer.
class AudioTest : public EngineTest {
public:
    void SetUp() override {
        EngineTest::SetUp();
        audio_ = std::make_unique<engine::AudioSystem>(std::make_unique<engine::NullMixer>());
        engine_->AddSubsystem(audio_.get());
    }
    void TearDown() override {
        EngineTest::TearDown();
        audio_.reset();
    }
    engine::NullMixer& mixer() { return *audio_->Recorder(); }

    // A silent clip of that many seconds at 1 kHz, so lengths are exact.
    static std::shared_ptr<engine::AudioClip> Clip(const std::string& name, double seconds) {
        engine::PcmSound pcm;
        pcm.sampleRate = 1000;
        pcm.samples.assign(static_cast<size_t>(seconds * 1000), 0);
        return engine::AudioClip::FromPcm(name, std::move(pcm));
    }
    engine::AudioSource* Source(const std::string& object, std::shared_ptr<engine::AudioClip> clip, bool loop,
                                bool playOnAwake = true) {
        auto* s = Make(object)->AddComponent<engine::AudioSource>();
        s->clip = std::move(clip);
        s->loop = loop;
        s->playOnAwake = playOnAwake;
        return s;
    }

    std::unique_ptr<engine::AudioSystem> audio_;
};

}  // namespace twtest
