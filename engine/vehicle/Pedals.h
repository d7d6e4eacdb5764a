#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

// Whether an on-screen pedal is held. Pedals are UI buttons; the UI layer installs the reader
// that asks them, so vehicles need no UI code of their own.
class Pedals {
public:
    using Reader = std::function<bool(const Component& pedal)>;
    // Installs (or, with null, removes) the reader.
    static void SetReader(Reader reader);
    static bool HasReader();
    // False for an unset or destroyed pedal; warns once when pedals are used with no reader.
    static bool IsHeld(const Ref<Component>& pedal);
};

}  // namespace engine
