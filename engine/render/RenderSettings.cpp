#include "engine/render/RenderSettings.h"

#include "engine/core/ResetRegistry.h"

namespace engine {

RenderSettings& RenderSettings::Current() {
    static RenderSettings settings;
    return settings;
}

namespace {
// A fresh run starts with the default look.
[[maybe_unused]] const bool kRenderSettingsReset = ResetRegistry::Register("RenderSettings",
                                                                           [] { RenderSettings::Reset(); });
}  // namespace

}  // namespace engine
