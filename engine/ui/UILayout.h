#pragma once
#include <glm/glm.hpp>
#include <optional>

#include "engine/ui/Rect.h"

namespace engine {

class Canvas;
class GameObject;

// Where one element landed: its rectangle in its parent's units, and the mapping from
// those units to screen pixels (which carries the scales of it and its ancestors).
struct Placement {
    Rect local;
    glm::vec2 origin{0};  // screen = origin + scale * point
    glm::vec2 scale{1};
    Rect screen;  // pixels
};

// Lays out elements from their root canvas down.
class UILayout {
public:
    // A root canvas covers the whole screen.
    static Placement Root(const Canvas& canvas, glm::vec2 screen);
    // A child inside its parent's placement; one without a RectTransform fills its parent.
    static Placement Child(const Placement& parent, const GameObject& child);
    // Walks up to the outermost enabled canvas and back down; nothing when there is none.
    static std::optional<Placement> Locate(const GameObject& object);
    // The parent's rectangle in the units the object is placed in; nothing when under no canvas.
    static std::optional<Rect> ParentRect(const GameObject& object);
};

}  // namespace engine
