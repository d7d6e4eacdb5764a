#pragma once
#include <cstdint>
#include <random>
#include <string>

namespace engine {

// An SQLite file layer that keeps its files in memory and models a disk cache: every write and
// truncation lands at once, but only a sync makes it survive a power cut. At a chosen moment
// (the n-th write or sync from now) the power goes: that operation and every later one fail.
// PowerBack then leaves each file as it was at its last sync, optionally with some of the
// unsynced operations kept, in order, as a disk that wrote back part of its cache would.
// Single connection at a time; locks always succeed. For the store's power-cut runs.
class PowerCutVfs {
public:
    static constexpr const char* kName = "powercut";

    // Registers the layer (once) and forgets every file.
    static void Reset();
    // The power goes at the n-th write, truncation or sync from now (n >= 1); 0 disarms.
    static void CutAt(std::uint64_t n);
    // Whether the power has gone since the last Reset or PowerBack.
    static bool IsCut();
    // Writes, truncations and syncs since the last Reset.
    static std::uint64_t Operations();
    // Power comes back: each file is its last synced image, plus, when rng is given, a random
    // subset of the later operations (each kept with probability 1/2, in their order).
    static void PowerBack(std::mt19937_64* rng = nullptr);
};

}  // namespace engine
