/*
 * Synthesises the game's sound effects and music from code. Each sound is a function that makes a
 * Track of fixed length, adds tones with Play and noise with Noise, in many cases filters the sum
 * with Apply, and sets the level last with Normalize. Order matters, because a filter works only
 * on what the track holds when it is applied. Recipes() lists the functions under their names for
 * the caller to run. Random parts start from fixed numbers, so a sound doesn't change from run to
 * run.
 */
#include "Sounds.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace gensounds {
namespace {

constexpr double kPi = std::numbers::pi;

// Equal temperament around note 69, which is A at 440 Hz. Twelve steps double the pitch: 81 gives
// 880 Hz and 72 about 523 Hz.
double Hz(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }
// A Filter takes its cutoff as a function of time. This wraps a constant in one, copying the value
// so that the filter can outlive the call.
Filter Fixed(Filter::Kind kind, double cutoff, double damping = 1.0) {
    return {kind, [cutoff](double) { return cutoff; }, damping};
}
const Filter kUnfiltered{};

Track Tick() {
    Track t(0.025, false);
    t.Noise(0, {0.0005, 0, 0.012}, 1.0f, Fixed(Filter::Kind::HighPass, 3000), 11);
    t.Play({.start = 0, .from = 2400, .to = 2200, .gain = 0.4f, .env = {0.0005, 0, 0.01}});
    t.Normalize(0.45f);
    return t;
}

Track Click() {
    Track t(0.06, false);
    t.Play({.start = 0, .from = 1800, .to = 1000, .gain = 0.8f, .env = {0.001, 0, 0.05}});
    t.Noise(0, {0.0005, 0, 0.008}, 0.5f, Fixed(Filter::Kind::BandPass, 3000, 0.7), 12);
    t.Normalize(0.7f);
    return t;
}

// A rising arpeggio that lands on a held chord.
Track Success() {
    Track t(1.2, false);
    const int run[] = {72, 76, 79};
    // C, E and G, 0.1 s apart, each doubled an octave lower by a softer wave. The chord enters at
    // 0.3 s, where a fourth note of the run would fall.
    for (int i = 0; i < 3; ++i) {
        t.Play({.start = 0.1 * i,
                .from = Hz(run[i]),
                .to = Hz(run[i]),
                .wave = Wave::Square,
                .gain = 0.14f,
                .env = {0.004, 0.06, 0.12}});
        t.Play({.start = 0.1 * i,
                .from = Hz(run[i] - 12),
                .to = Hz(run[i] - 12),
                .wave = Wave::Triangle,
                .gain = 0.25f,
                .env = {0.004, 0.06, 0.12}});
    }
    const Envelope held{0.01, 0.45, 0.4};
    for (int m : {72, 76, 79, 84}) {
        // The top C is twice as loud as the rest, so the ear hears it as the goal of the run.
        t.Play({.start = 0.3,
                .from = Hz(m),
                .to = Hz(m),
                .wave = Wave::Square,
                .gain = m == 84 ? 0.16f : 0.08f,
                .env = held,
                .vibratoHz = 5.5,
                .vibratoDepth = 0.004});
        t.Play(
            {.start = 0.3, .from = Hz(m - 12), .to = Hz(m - 12), .wave = Wave::Triangle, .gain = 0.12f, .env = held});
    }
    // Applied once everything is in, so it takes the edge off the square waves of the run and the
    // chord alike.
    t.Apply(Fixed(Filter::Kind::LowPass, 3200, 1.2));
    t.Normalize(0.8f);
    return t;
}

// A short brass call for a won level: three quick pick-ups, then a held major chord that
// swells, in the key of the success jingle so the two sit together.
Track Fanfare() {
    Track t(1.6, false);
    const Envelope pickup{0.01, 0.05, 0.05};
    for (int i = 0; i < 3; ++i) {
        // Pick-ups at 0, 0.12 and 0.24 s. The chord at 0.36 s falls on the next step of the same
        // spacing, so moving one means moving the other, along with the 0.36 in the filter below.
        const double at = 0.12 * i;
        t.Play({.start = at, .from = Hz(67), .to = Hz(67), .wave = Wave::Saw, .gain = 0.22f, .env = pickup});
        t.Play({.start = at, .from = Hz(55), .to = Hz(55), .wave = Wave::Square, .gain = 0.08f, .env = pickup});
    }
    const Envelope held{0.06, 0.7, 0.45};
    for (int m : {72, 76, 79}) {
        t.Play({.start = 0.36,
                .from = Hz(m) * 0.985,  // brass scoops up into the note
                .to = Hz(m),
                .wave = Wave::Saw,
                .gain = m == 79 ? 0.2f : 0.14f,
                .env = held,
                .vibratoHz = 5.0,
                .vibratoDepth = 0.005});
    }
    t.Play({.start = 0.36, .from = Hz(48), .to = Hz(48), .wave = Wave::Triangle, .gain = 0.3f, .env = held});
    // The cutoff is 2600 Hz for the pick-ups, drops to 1800 Hz as the chord enters and opens to
    // 4200 Hz over 0.3 s, which makes the swell. At 0.51 s it is 1800 + 2400 x 0.5 = 3000 Hz. The
    // min stops it from climbing on after that.
    t.Apply({Filter::Kind::LowPass,
             [](double s) { return s < 0.36 ? 2600.0 : 1800.0 + 2400.0 * std::min(1.0, (s - 0.36) / 0.3); }, 1.1});
    t.Normalize(0.75f);
    return t;
}

// Two sagging notes: "wah-wah".
Track Fail() {
    Track t(1.05, false);
    t.Play({.start = 0, .from = 392, .to = 370, .wave = Wave::Saw, .gain = 0.5f, .env = {0.02, 0.18, 0.1}});
    t.Play({.start = 0.33,
            .from = 349,
            .to = 294,
            .wave = Wave::Saw,
            .gain = 0.5f,
            .env = {0.02, 0.35, 0.3},
            .vibratoHz = 6,
            .vibratoDepth = 0.02});
    // Closes from 1400 Hz to 500 Hz over the first second, passing 950 Hz halfway, and the min
    // holds it there for the rest of the track. The darkening adds to the sag of the falling
    // notes.
    t.Apply({Filter::Kind::LowPass, [](double s) { return 1400 - 900 * std::min(s / 1.0, 1.0); }, 0.8});
    t.Normalize(0.75f);
    return t;
}

Track Coin() {
    Track t(0.42, false);
    t.Play({.start = 0, .from = 988, .to = 988, .wave = Wave::Square, .gain = 0.3f, .env = {0.002, 0.06, 0.01}});
    // A fourth above the first note, starting as that one dies away, with a much longer tail to
    // make the ring.
    t.Play({.start = 0.07, .from = 1319, .to = 1319, .wave = Wave::Square, .gain = 0.3f, .env = {0.002, 0.05, 0.28}});
    t.Apply(Fixed(Filter::Kind::LowPass, 3600, 1.4));
    t.Normalize(0.65f);
    return t;
}

// A heavy hitch dropping home: a thump, a ringing clank and a latch click.
Track Attach() {
    Track t(0.4, false);
    t.Play({.start = 0, .from = 140, .to = 55, .gain = 0.8f, .env = {0.002, 0.02, 0.2}});
    t.Noise(0, {0.001, 0, 0.15}, 0.9f, Fixed(Filter::Kind::BandPass, 1800, 0.15), 21);
    // The three pitches are not whole multiples of one another, so they ring like struck metal and
    // don't blend into one note.
    for (double f : {1230.0, 1870.0, 2710.0})
        t.Play({.start = 0.002, .from = f, .to = f, .gain = 0.07f, .env = {0.001, 0, 0.14}});
    t.Noise(0.07, {0.0005, 0, 0.02}, 0.6f, Fixed(Filter::Kind::HighPass, 2500), 22);
    t.Normalize(0.85f);
    return t;
}

// A slow diesel: 24 firing pulses a second over a low drone, every part a whole number of
// cycles in the loop so it joins up.
Track EngineLoop() {
    Track t(2.0, true);
    Rng rng(31);
    for (int k = 0; k < 48; ++k) {
        // 48 pulses at 24 a second fill the 2 s exactly. The last starts at 47/24 s, and one more
        // would fall on the loop's start, so the beat runs on across the join.
        const double at = k / 24.0;
        // Varies each pulse by up to 12 percent either way, 0.44 to 0.56, so the engine doesn't
        // sound mechanical.
        const float gain = 0.5f * (1.0f + 0.12f * rng.Next());
        t.Play({.start = at, .from = 95, .to = 55, .gain = gain, .env = {0.002, 0, 0.04}});
        t.Noise(at, {0.001, 0, 0.025}, 0.35f * gain, Fixed(Filter::Kind::LowPass, 500), 100 + k);
    }
    for (size_t i = 0; i < t.Size(); ++i) {
        const double s = static_cast<double>(i) / kRate;
        // In 2 s the 48 Hz drone makes 96 cycles and the 72 Hz one 144, so both end where they
        // began. A frequency that gave a fraction of a cycle would click at the join. The sine
        // takes radians, while Osc takes its phase in cycles.
        t.Samples()[i] += 0.12f * static_cast<float>(std::sin(2 * kPi * 48 * s)) + 0.05f * Osc(Wave::Saw, 72 * s);
    }
    t.Apply(Fixed(Filter::Kind::LowPass, 900, 0.9));
    t.Normalize(0.8f);
    return t;
}

// A voice through a moving low-pass: "mmm-ooo".
Track Moo(double seconds, double from, double to, Envelope env, double vibrato, double mouthLow, double mouthHigh,
          double damping) {
    Track t(seconds, false);
    // Two copies 0.4 percent apart drift slowly in and out of step, which thickens the voice. At
    // 105 Hz the second runs at 105.42 Hz.
    for (double detune : {1.0, 1.004}) {
        t.Play({.start = 0,
                .from = from * detune,
                .to = to * detune,
                .wave = Wave::Saw,
                .gain = 0.4f,
                .env = env,
                .vibratoHz = 5,
                .vibratoDepth = vibrato});
    }
    // The mouth opens and shuts within the first 80 percent of the envelope: the cutoff goes from
    // mouthLow up to mouthHigh at the middle of that span and back. From there the min keeps the
    // sine at zero, so the tail stays at mouthLow.
    const double open = env.Length() * 0.8;
    t.Apply({Filter::Kind::LowPass,
             [=](double s) { return mouthLow + (mouthHigh - mouthLow) * std::sin(kPi * std::min(s / open, 1.0)); },
             damping});
    t.Normalize(0.85f);
    return t;
}

// Three layers: a dull thud, a brighter scuff 4 ms later and a low falling tone for the weight.
Track Footstep() {
    Track t(0.14, false);
    t.Noise(0, {0.002, 0, 0.1}, 1.0f, Fixed(Filter::Kind::LowPass, 600), 41);
    t.Noise(0.004, {0.001, 0, 0.04}, 0.3f, Fixed(Filter::Kind::BandPass, 2500, 0.8), 42);
    t.Play({.start = 0, .from = 75, .to = 55, .gain = 0.5f, .env = {0.002, 0, 0.08}});
    t.Normalize(0.7f);
    return t;
}

// Air through a sweeping band: rises as the hand swings, falls as the seed flies.
Track SeedThrow() {
    Track t(0.42, false);
    // The band's centre climbs from 900 Hz to 4100 Hz at 0.2 s and is back at 900 Hz by 0.4 s. The
    // min keeps it there for the last 0.02 s, where the sine would otherwise turn negative.
    t.Noise(0, {0.12, 0.02, 0.26}, 1.0f,
            {Filter::Kind::BandPass, [](double s) { return 900 + 3200 * std::sin(kPi * std::min(s / 0.4, 1.0)); }, 0.5},
            51);
    t.Normalize(0.6f);
    return t;
}

// A hose spray: filtered noise with a gentle flutter, and the odd droplet. Flutter rates are
// whole numbers of cycles per loop.
Track Water() {
    Track t(2.0, true);
    Rng rng(61);
    for (float& s : t.Samples()) s = rng.Next();
    // Filters the spray before the droplets are added, so they keep their clear tone.
    t.Apply(Fixed(Filter::Kind::BandPass, 3200, 1.3));
    for (size_t i = 0; i < t.Size(); ++i) {
        const double s = static_cast<double>(i) / kRate;
        // 3 and 7 swings a second give 6 and 14 whole cycles in 2 s. Together they keep the gain
        // between 0.75 and 1.25.
        t.Samples()[i] *= static_cast<float>(1 + 0.15 * std::sin(2 * kPi * 3 * s) + 0.1 * std::sin(2 * kPi * 7 * s));
    }
    for (int d = 0; d < 14; ++d) {
        // Next() runs from -1 to 1, so this spreads the droplets over the whole 2 s. The pitch
        // below comes out between 1600 and 3400 Hz. Both draw from the generator that made the
        // spray, so an added draw changes every droplet after it.
        const double at = (rng.Next() + 1) * 1.0;
        const double f = 1600 + 900 * (rng.Next() + 1);
        t.Play({.start = at, .from = f, .to = f * 1.3, .gain = 0.25f, .env = {0.001, 0, 0.03}});
    }
    t.Normalize(0.55f);
    return t;
}

// Eight bars at 120 beats a minute: oom-pah bass, off-beat chords, a whistled tune and light
// drums. Everything sits inside the loop and tails wrap round to the start.
Track MusicLoop() {
    constexpr double kBeat = 0.5;
    // Eight bars of four half-second beats make 16 s. The track length, the chord table and the 32
    // beats of tune and drums have to change together.
    Track t(16.0, true);
    struct Chord {
        int root, third, fifth;
    };
    const Chord bars[8] = {{48, 64, 67}, {43, 62, 67}, {45, 64, 69}, {41, 65, 69},
                           {48, 64, 67}, {45, 64, 69}, {41, 65, 69}, {43, 62, 67}};
    // The chords get a track of their own so that their low-pass doesn't dull the bass, and they
    // are mixed in afterwards.
    Track chords(16.0, true);
    for (int bar = 0; bar < 8; ++bar) {
        const Chord c = bars[bar];
        const double at = bar * 4 * kBeat;
        for (int beat = 0; beat < 4; ++beat) {
            // Seven half steps up is a fifth: the bass swings between the root and the fifth, as
            // in C to G.
            const int bass = beat % 2 == 0 ? c.root : c.root + 7;
            t.Play({.start = at + beat * kBeat,
                    .from = Hz(bass),
                    .to = Hz(bass),
                    .wave = Wave::Triangle,
                    .gain = 0.32f,
                    .env = {0.005, 0.15, 0.25}});
            if (beat % 2 == 1)
                for (int m : {c.third, c.fifth, c.third + 5 == c.fifth ? c.root + 24 : c.third - 3})
                    chords.Play({.start = at + beat * kBeat,
                                 .from = Hz(m),
                                 .to = Hz(m),
                                 .wave = Wave::Square,
                                 .gain = 0.05f,
                                 .env = {0.004, 0.06, 0.22}});
        }
    }
    chords.Apply(Fixed(Filter::Kind::LowPass, 2200, 1.1));
    t.Mix(chords, 0, 1.0f);

    struct Tune {
        double beat, length;
        int midi;
    };
    // Start and length are in beats, counted from the top of the loop. The last note starts at
    // beat 31 and fills the final beat.
    const Tune tune[] = {
        {0, 1, 76},    {1, 1, 79},      {2, 1, 84},  {3, 1, 79},                // C
        {4, 1, 86},    {5, 1, 83},      {6, 2, 79},                             // G
        {8, 1, 84},    {9, 1, 81},      {10, 1, 76}, {11, 1, 81},               // Am
        {12, 1, 77},   {13, 1, 81},     {14, 2, 84},                            // F
        {16, 0.5, 76}, {16.5, 0.5, 77}, {17, 1, 79}, {18, 1, 76}, {19, 1, 72},  // C
        {20, 1, 81},   {21, 1, 84},     {22, 2, 88},                            // Am
        {24, 1, 77},   {25, 1, 81},     {26, 1, 79}, {27, 1, 77},               // F
        {28, 1, 74},   {29, 1, 79},     {30, 1, 83}, {31, 1, 86},               // G, back to the top
    };
    for (const Tune& n : tune) {
        // The middle part follows the note's length and the ends are fixed. A one-beat note gets
        // 0.015 + 0.275 + 0.3 = 0.59 s, a little more than its 0.5 s beat, so it runs into the
        // next one.
        const Envelope env{0.015, n.length * kBeat * 0.55, 0.3};
        const double f = Hz(n.midi);
        t.Play({.start = n.beat * kBeat,
                .from = f,
                .to = f,
                .gain = 0.22f,
                .env = env,
                .vibratoHz = 5,
                .vibratoDepth = 0.006});
        // A quiet octave above, at less than a quarter of the gain, gives the whistle some
        // brightness.
        t.Play({.start = n.beat * kBeat, .from = 2 * f, .to = 2 * f, .gain = 0.05f, .env = env});
    }

    for (int beat = 0; beat < 32; ++beat) {
        const double at = beat * kBeat;
        if (beat % 2 == 0)
            t.Play({.start = at, .from = 120, .to = 45, .gain = 0.45f, .env = {0.002, 0, 0.16}});
        else
            t.Noise(at, {0.001, 0, 0.12}, 0.22f, Fixed(Filter::Kind::BandPass, 1500, 0.9), 300 + beat);
        // Halfway between beats, at 0.25 s, 0.75 s and so on, a thin high tick that keeps the
        // pulse moving.
        t.Noise(at + kBeat / 2, {0.0005, 0, 0.03}, 0.1f, Fixed(Filter::Kind::HighPass, 5000), 400 + beat);
    }
    t.Normalize(0.7f);
    return t;
}

}  // namespace

// Built on the first call and kept for the life of the program, so the reference stays valid. The
// flag in each entry says whether the sound loops and must agree with the one its function gives
// to Track, as it does for engine_loop, water and music_loop.
const std::vector<Recipe>& Recipes() {
    static const std::vector<Recipe> recipes = {
        {"tick", false, Tick},
        {"click", false, Click},
        {"success", false, Success},
        {"fanfare", false, Fanfare},
        {"fail", false, Fail},
        {"coin", false, Coin},
        {"attach", false, Attach},
        {"engine_loop", true, EngineLoop},
        {"ox", false,
         [] {
             // The ox and the cow share one voice. The ox is lower, longer and more closed,
             // falling from 105 to 88 Hz; the cow starts at 175 Hz and opens its mouth wider.
             return Moo(1.8, 105, 88, {0.25, 0.9, 0.6}, 0.015, 250, 800, 0.8);
         }},
        {"cow", false,
         [] {
             return Moo(1.3, 175, 140, {0.12, 0.6, 0.5}, 0.02, 400, 1400, 0.6);
         }},
        {"footstep", false, Footstep},
        {"seed_throw", false, SeedThrow},
        {"water", true, Water},
        {"music_loop", true, MusicLoop},
    };
    return recipes;
}

}  // namespace gensounds
