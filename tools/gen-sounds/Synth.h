#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/audio/WavCodec.h"

namespace gensounds {

constexpr int kRate = 22050;

// A small fixed-seed noise source, so every run writes the same bytes.
class Rng {
public:
    explicit Rng(uint32_t seed) : state_(seed ? seed : 1) {}
    // Uniform in -1..1.
    float Next();

private:
    uint32_t state_;
};

enum class Wave { Sine, Square, Saw, Triangle };

// One cycle of a waveform at phase 0..1 (any phase wraps).
float Osc(Wave wave, double phase);

// Amplitude over a note: rises over `attack`, holds, then falls to silence over `release`.
struct Envelope {
    double attack = 0.005;
    double hold = 0;
    double release = 0.1;
    double Length() const { return attack + hold + release; }
    float At(double t) const;
};

// A pitched note: a glide from `from` to `to` Hz, with optional vibrato.
struct Note {
    double start = 0;
    double from = 440;
    double to = 440;
    Wave wave = Wave::Sine;
    float gain = 0.5f;
    Envelope env;
    double vibratoHz = 0;
    double vibratoDepth = 0;  // fraction of the frequency
};

// A resonant state-variable filter over a buffer; cutoff may change with time (seconds).
struct Filter {
    enum class Kind { LowPass, BandPass, HighPass } kind = Kind::LowPass;
    std::function<double(double)> cutoff;
    double damping = 1.0;  // lower rings more
};

// A mono mix in floats. A looping track wraps: sound written past its end lands at its start,
// so tails of late notes carry over and the loop has no seam.
class Track {
public:
    Track(double seconds, bool loops);
    size_t Size() const { return samples_.size(); }
    double Seconds() const { return static_cast<double>(samples_.size()) / kRate; }
    std::vector<float>& Samples() { return samples_; }
    // Adds a value at a sample index (wrapped on a looping track, dropped past the end otherwise).
    void Add(long index, float value);
    void Play(const Note& note);
    // Adds enveloped noise, shaped by a filter.
    void Noise(double start, const Envelope& env, float gain, const Filter& filter, uint32_t seed);
    // Mixes another track in at a time offset and gain.
    void Mix(const Track& other, double start, float gain);
    // Runs the buffer through a filter (twice round on a looping track, so the filter's state wraps too).
    void Apply(const Filter& filter);
    // Scales so the loudest sample reaches `peak` (0..1).
    void Normalize(float peak);
    // The 16-bit PCM at the game's rate.
    engine::PcmSound ToPcm() const;

private:
    std::vector<float> samples_;
    bool loops_;
};

}  // namespace gensounds
