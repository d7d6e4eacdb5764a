#include "game/state/General.h"

#include "engine/core/ResetRegistry.h"

int General::CurrentLevel = 0;

namespace {
// A fresh run starts with the first level.
[[maybe_unused]] const bool kGeneralReset = engine::ResetRegistry::Register("General",
                                                                            [] { General::CurrentLevel = 0; });
}  // namespace
