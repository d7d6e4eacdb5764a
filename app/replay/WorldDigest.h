#pragma once
#include <cstdint>

#include "app/replay/Recording.h"

namespace engine {
class Engine;
}

namespace tillwick {

// Reads the digest of the running world: where the driven vehicles and the farmer are, how
// many patches are done and the coins in the store.
StateDigest CaptureDigest(engine::Engine& engine, int64_t frame, int second);

}  // namespace tillwick
