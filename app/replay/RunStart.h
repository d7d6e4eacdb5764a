#pragma once
#include <cstdint>

namespace tillwick {

// Makes a run repeat exactly from its seed: the random sources start at the seed and the
// simulated ad networks deliver on the main thread instead of their own.
void MakeRunRepeatable(uint64_t seed);
// Loads the first scene: the splash (level -1) or a level directly, as --level does.
void StartAt(int level);

}  // namespace tillwick
