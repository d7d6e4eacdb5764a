/*
 * Decides when a button counts as held or clickable and runs its actions. Press checks
 * WhyNotClickable first, then goes through the same Click that Invoke's the action list.
 */
#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Actions.h"

namespace engine {

bool Button::IsHeld() const {
    // Comes before both sources of holding, so a button made non-interactable stops being held
    // even while the pointer or action stays down.
    if (!IsInteractableNow()) return false;
    if (HeldByPointer()) return true;
    return !holdAction.empty() && Actions::Held(holdAction);
}

std::string Button::WhyNotClickable() const {
    if (IsDestroyed()) return "it is destroyed";
    if (!gameObject().activeInHierarchy()) {
        std::string why = "'";  // built by appending: GCC 12 misreports '"' + string + '"' at -O2
        why += gameObject().Path();
        why += "' is not active";
        return why;
    }
    if (!enabled()) return "its button is disabled";
    if (!interactable()) return "it is not interactable";
    return {};
}

bool Button::Press() {
    const std::string why = WhyNotClickable();
    if (!why.empty()) {
        Log::Warning("cannot press '" + gameObject().Path() + "': " + why);
        return false;
    }
    Click();
    return true;
}

void Button::Click() { onClick.Invoke(*this); }

}  // namespace engine
