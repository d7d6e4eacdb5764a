/*
 * Pushes its fixed value as soon as a finger lands, wherever on the button that is.
 */
#include "engine/ui/TouchButton.h"

namespace engine {

void TouchButton::PointerDown(glm::vec2, const Placement&) {
    Grab();
    Push(value);
}

}  // namespace engine
