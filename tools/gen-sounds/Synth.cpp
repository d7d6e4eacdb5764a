/*
 * Builds sounds as buffers of float samples and turns them into 16-bit PCM. Notes, noise bursts
 * and other tracks are summed into a track through Add, which decides whether a sample outside the
 * buffer wraps or is dropped. Filtering and normalizing rewrite the whole buffer, so they act on
 * what has been mixed by then and leave later additions untouched. Sums may pass 1 while mixing;
 * ToPcm clips what is still too loud.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace gensounds {

// Xorshift: a nonzero state never reaches zero, but zero would stay zero, so the constructor turns
// seed 0 into 1.
float Rng::Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_ / 4294967295.0 * 2.0 - 1.0);
}

float Osc(Wave wave, double phase) {
    const double p = phase - std::floor(phase);
    switch (wave) {
        case Wave::Sine: return static_cast<float>(std::sin(2 * std::numbers::pi * p));
        case Wave::Square: return p < 0.5 ? 1.0f : -1.0f;
        case Wave::Saw: return static_cast<float>(2 * p - 1);
        case Wave::Triangle: return static_cast<float>(p < 0.5 ? 4 * p - 1 : 3 - 4 * p);
    }
    return 0;
}

float Envelope::At(double t) const {
    if (t < 0) return 0;
    if (t < attack) return static_cast<float>(t / attack);
    t -= attack;
    if (t < hold) return 1;
    t -= hold;
    // A release of 0 returns here, before the division. With the default envelope, t = 0.055 is
    // 0.05 into the release, so x is 0.5 and the level 0.25.
    if (t >= release) return 0;
    const double x = 1 - t / release;
    return static_cast<float>(x * x);  // a natural-sounding fall
}

Track::Track(double seconds, bool loops)
    : samples_(static_cast<size_t>(std::lround(seconds * kRate)), 0.0f), loops_(loops) {}

void Track::Add(long index, float value) {
    const long n = static_cast<long>(samples_.size());
    if (n == 0) return;
    // The % operator keeps the sign, so n is added before the second one: with n = 100, index -1
    // gives -1, then 99.
    if (loops_)
        index = ((index % n) + n) % n;
    else if (index < 0 || index >= n)
        return;
    samples_[static_cast<size_t>(index)] += value;
}

void Track::Play(const Note& note) {
    const long first = std::lround(note.start * kRate);
    const long count = std::lround(note.env.Length() * kRate);
    // The glide is exponential: one constant factor per sample.
    const double glide = count > 0 ? std::pow(note.to / note.from, 1.0 / count) : 1.0;
    double base = note.from, phase = 0;
    for (long i = 0; i < count; ++i, base *= glide) {
        const double t = static_cast<double>(i) / kRate;
        double f = base;
        if (note.vibratoHz > 0) f *= 1 + note.vibratoDepth * std::sin(2 * std::numbers::pi * note.vibratoHz * t);
        // Summing the phase step by step keeps the wave unbroken while glide and vibrato move the
        // frequency.
        phase += f / kRate;
        Add(first + i, note.gain * note.env.At(t) * Osc(note.wave, phase));
    }
}

namespace {
constexpr size_t kControlStep = 16;  // samples between cutoff updates: far finer than any sweep needs

// One pass of a state-variable filter.
void RunFilter(std::vector<float>& x, const Filter& filter, double& low, double& band, bool write) {
    double f = 0;
    for (size_t i = 0; i < x.size(); ++i) {
        if (i % kControlStep == 0) {
            // The upper limit is 3675 Hz at this rate, where f is 2 * sin(pi / 6) = 1, so f never
            // exceeds 1.
            const double fc = std::clamp(filter.cutoff(static_cast<double>(i) / kRate), 20.0, kRate / 6.0);
            f = 2 * std::sin(std::numbers::pi * fc / kRate);
        }
        const double high = x[i] - low - filter.damping * band;
        band += f * high;
        low += f * band;
        if (!write) continue;
        switch (filter.kind) {
            case Filter::Kind::LowPass: x[i] = static_cast<float>(low); break;
            case Filter::Kind::BandPass: x[i] = static_cast<float>(band); break;
            case Filter::Kind::HighPass: x[i] = static_cast<float>(high); break;
        }
    }
}
}  // namespace

void Track::Apply(const Filter& filter) {
    double low = 0, band = 0;
    // The first pass leaves low and band as they stand at the loop's end, and the second starts
    // from them.
    if (loops_) {
        std::vector<float> warm = samples_;
        RunFilter(warm, filter, low, band, false);
    }
    RunFilter(samples_, filter, low, band, true);
}

void Track::Noise(double start, const Envelope& env, float gain, const Filter& filter, uint32_t seed) {
    Rng rng(seed);
    // A separate track lets the filter shape this noise alone; any ringing past the envelope's end
    // is cut off.
    Track burst(env.Length(), false);
    for (size_t i = 0; i < burst.Size(); ++i)
        burst.samples_[i] = gain * env.At(static_cast<double>(i) / kRate) * rng.Next();
    if (filter.cutoff) burst.Apply(filter);
    Mix(burst, start, 1.0f);
}

void Track::Mix(const Track& other, double start, float gain) {
    const long first = std::lround(start * kRate);
    for (size_t i = 0; i < other.samples_.size(); ++i) Add(first + static_cast<long>(i), gain * other.samples_[i]);
}

void Track::Normalize(float peak) {
    float loudest = 0;
    for (const float s : samples_) loudest = std::max(loudest, std::fabs(s));
    // Silence has no peak to scale by, and dividing by it would fail.
    if (loudest <= 0) return;
    for (float& s : samples_) s *= peak / loudest;
}

engine::PcmSound Track::ToPcm() const {
    engine::PcmSound pcm;
    pcm.sampleRate = kRate;
    pcm.channels = 1;
    pcm.samples.reserve(samples_.size());
    // Clamping comes before the cast, so loud samples flatten instead of wrapping round: 1.5
    // becomes 32767 and -1 becomes -32767.
    for (const float s : samples_)
        pcm.samples.push_back(static_cast<int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f)));
    return pcm;
}

}  // namespace gensounds
