#pragma once
#include <glm/glm.hpp>

#include "engine/ui/UIFrame.h"

namespace engine {

class Button;
class Selectable;

// Which widget a pointer at a screen point would press.
class UIRaycast {
public:
    // The topmost interactable widget at the point: higher sort order first, then later in
    // the hierarchy (children over parents, later siblings over earlier ones). A graphic
    // marked as a raycast target stops the search and yields the widget it belongs to, if
    // that one is interactable, else nothing.
    static Selectable* SelectableAt(const UIFrame& frame, glm::vec2 point);
    // The same on this frame's layout, when the widget found is a button.
    static Button* ButtonAt(glm::vec2 point);
};

}  // namespace engine
