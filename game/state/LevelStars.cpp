/*
 * Turns the time left at a win into stars, and cleans stored star counts before they are compared
 * or shown.
 */
#include "game/state/LevelStars.h"

#include <algorithm>

namespace LevelStars {

int Earned(const float timeLeft, const float timeLimit, const Rule& rule) {
    // Written as a negation so that a NaN limit also lands here, before the division.
    if (!(timeLimit > 0)) return kMost;
    // With 30 of 120 seconds left the share is 0.25: two stars under the default rule.
    const float share = std::clamp(timeLeft / timeLimit, 0.0f, 1.0f);
    if (share >= rule.threeStars) return 3;
    if (share >= rule.twoStars) return 2;
    return 1;
}

std::string Key(const int level) {
    std::string key = kKeyPrefix;
    key += std::to_string(level);
    return key;
}

int FromStored(const int stored) { return std::clamp(stored, 0, kMost); }

int Better(const int storedBest, const int earned) { return std::max(FromStored(storedBest), FromStored(earned)); }

std::string Row(const int stars) {
    const int shown = FromStored(stars);
    std::string row;
    for (int i = 0; i < kMost; ++i) row += i < shown ? "\xE2\x98\x85" : "\xE2\x98\x86";
    return row;
}

}  // namespace LevelStars
