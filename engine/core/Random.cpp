/*
 * Maps raw 64-bit generator output onto integer and float ranges.
 */
#include "engine/core/Random.h"

namespace engine {

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Own mapping instead of std::uniform_int_distribution so results match across standard libraries.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    // The largest multiple of span that fits: for span 10 the top six values are drawn again, so
    // each remainder is equally likely.
    const uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    uint64_t v;
    do v = gen_();
    while (v >= limit);
    return static_cast<int>(minInclusive + static_cast<int64_t>(v % span));
}

float Random::Range(float minInclusive, float maxInclusive) {
    // Keeps 53 bits, which a double holds exactly; scaling by 1 / (2^53 - 1) lets the result reach
    // the upper bound.
    const double unit = static_cast<double>(gen_() >> 11) * (1.0 / 9007199254740991.0);
    return static_cast<float>(minInclusive + (maxInclusive - minInclusive) * unit);
}

Random& Random::Global() {
    static Random global;
    return global;
}

}  // namespace engine
