#pragma once
#include <cstdint>
#include <random>

namespace engine {

// A seeded random source; the process-wide one is seeded from --seed so runs repeat.
class Random {
public:
    explicit Random(uint64_t seed = 0) : gen_(seed) {}
    void Seed(uint64_t seed) { gen_.seed(seed); }
    // Uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    // Uniform float in [minInclusive, maxInclusive].
    float Range(float minInclusive, float maxInclusive);
    // Uniform float in [0, 1].
    float Value() { return Range(0.0f, 1.0f); }

    static Random& Global();

private:
    std::mt19937_64 gen_;
};

}  // namespace engine
