/*
 * Ties a control's hold to the action table: Push counts only while held, and release, disable and
 * destroy all end in Let.
 */
#include "engine/ui/FingerControl.h"

#include "engine/input/Actions.h"

namespace engine {

void FingerControl::OnDisable() {
    Let();
    Selectable::OnDisable();
}

void FingerControl::Grab() {
    held_ = true;
    Actions::ReleaseOnScreen(Key());
}

void FingerControl::Push(glm::vec2 value) {
    if (held_) Actions::SetOnScreen(action, Key(), value);
}

void FingerControl::Let() {
    // Let may run again with nothing held, as when a disable follows a release; the table is then
    // left alone, but Released is still called.
    if (held_) Actions::ReleaseOnScreen(Key());
    held_ = false;
    Released();
}

}  // namespace engine
