/*
 * Answers whether an on-screen pedal counts as held, asking the installed reader first and a
 * Button's own state otherwise. The reader and the warned ids are shared by every caller and sit
 * in function-local statics, so they are built on first use, even during static initialisation.
 */
#include "engine/vehicle/Pedals.h"

#include <set>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ResetRegistry.h"
#include "engine/ui/Button.h"

namespace engine {
namespace {
Pedals::Reader& Installed() {
    static Pedals::Reader reader;
    return reader;
}
std::set<uint64_t>& Warned() {  // components already named in a warning
    static std::set<uint64_t> ids;
    return ids;
}
}  // namespace

void Pedals::SetReader(Reader reader) { Installed() = std::move(reader); }

bool Pedals::IsHeld(const Ref<Component>& pedal) {
    const Component* c = pedal.Get();
    if (!c || !c->isActiveAndEnabled()) return false;
    if (Installed()) return Installed()(*c);
    if (const auto* button = dynamic_cast<const Button*>(c)) return button->IsHeld();
    // insert().second is true only for an id not yet in the set, so repeated polling logs once.
    if (Warned().insert(c->Id()).second)
        Log::Warning(std::string("pedal on '") + c->gameObject().Path() + "' is a " + c->ClassName() +
                     ", not a Button; it reads as released");
    return false;
}

namespace {
// A fresh run reads no on-screen pedals.
[[maybe_unused]] const bool kPedalsReset = ResetRegistry::Register("Pedals", [] { Pedals::SetReader(nullptr); });
}  // namespace

}  // namespace engine
