#include "engine/ui/TouchButton.h"

#include "engine/input/Actions.h"

namespace engine {

void TouchButton::PointerDown(glm::vec2, const Placement&) {
    held_ = true;
    Actions::SetOnScreen(action, Key(), value);
}

void TouchButton::PointerReleased() { Let(); }

void TouchButton::OnDisable() {
    Let();
    Selectable::OnDisable();
}

void TouchButton::OnDestroy() { Let(); }

void TouchButton::Let() {
    if (held_) Actions::ReleaseOnScreen(Key());
    held_ = false;
}

}  // namespace engine
