#include "engine/vehicle/Pedals.h"

#include "engine/core/Log.h"

namespace engine {
namespace {
Pedals::Reader& TheReader() {
    static Pedals::Reader reader;
    return reader;
}
bool warned = false;
}  // namespace

void Pedals::SetReader(Reader reader) {
    TheReader() = std::move(reader);
    warned = false;
}

bool Pedals::HasReader() { return static_cast<bool>(TheReader()); }

bool Pedals::IsHeld(const Ref<Component>& pedal) {
    const Component* c = pedal.Get();
    if (!c) return false;
    if (!TheReader()) {
        if (!warned) Log::Warning("on-screen pedals are set but no pedal reader is installed; they read as released");
        warned = true;
        return false;
    }
    return c->isActiveAndEnabled() && TheReader()(*c);
}

}  // namespace engine
