// The audio phase with many sources on the null mixer (the per-frame bookkeeping the game pays
// whatever the device), and loading the longest shipped sound.
#include <benchmark/benchmark.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullMixer.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace {

// One frame's audio phase with range(0) sources, a quarter of them looping and the rest idle.
void AudioPhase(benchmark::State& state) {
    engine::Log::SetEcho(false);
    engine::Engine engine;
    engine::AudioSystem audio(std::make_unique<engine::NullMixer>());
    engine::PcmSound pcm;
    pcm.samples.assign(22050, 0);
    auto clip = engine::AudioClip::FromPcm("hum", pcm);
    for (int i = 0; i < state.range(0); ++i) {
        auto* s = engine::GameObject::Create("Source" + std::to_string(i))->AddComponent<engine::AudioSource>();
        s->clip = clip;
        s->loop = true;
        s->playOnAwake = i % 4 == 0;
    }
    engine.Step(1.0 / 60);
    audio.Render();
    for (auto _ : state) audio.Render();
    state.counters["sounding"] = static_cast<double>(audio.Recorder()->Sounding().size());
}
BENCHMARK(AudioPhase)->Arg(16)->Arg(256);

void LoadMusic(benchmark::State& state) {
    engine::Log::SetEcho(false);
    for (auto _ : state) {
        auto clip = engine::AudioClip::Load("music_loop");  // dropped each round, so it is read afresh
        benchmark::DoNotOptimize(clip);
    }
}
BENCHMARK(LoadMusic)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
