#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

// Whether an on-screen pedal is held. A pedal is a UI Button, read through its held state; a
// reader installed here takes over (tests, or pedals of another kind).
class Pedals {
public:
    using Reader = std::function<bool(const Component& pedal)>;
    // Installs (or, with null, removes) a reader in place of the Button one.
    static void SetReader(Reader reader);
    // False for an unset, destroyed or inactive pedal; a pedal that is no Button (with no reader
    // installed) is a warning, once, and reads as released.
    static bool IsHeld(const Ref<Component>& pedal);
};

}  // namespace engine
