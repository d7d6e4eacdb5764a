#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/ui/Rect.h"

namespace engine {

// Where a UI element sits inside its parent's rectangle. Coordinates are canvas units with
// y pointing down: anchor (0,0) is the parent's top-left corner, (1,1) its bottom-right.
// The element's rectangle spans the anchor rectangle grown by sizeDelta, and its pivot
// point sits at the anchor rectangle's pivot point moved by anchoredPosition. The object's
// local scale (x, y) scales it and its children about the pivot.
class RectTransform : public Component {
    TW_COMPONENT(RectTransform)
public:
    enum class Axis { Horizontal, Vertical };

    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 sizeDelta{100, 100};
    glm::vec2 anchoredPosition{0};

    // The rectangle inside a parent rectangle, both in the parent's units.
    Rect Place(const Rect& parent) const;
    // Makes the rectangle this size along the axis without touching the anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Both axes at once.
    void SetSize(glm::vec2 size);
    // Stretches over the whole parent, inset by the margins (left/top, right/bottom).
    void Stretch(glm::vec2 insetMin = glm::vec2(0), glm::vec2 insetMax = glm::vec2(0));
    // The rectangle in the parent's units, or the parent size when not under a canvas.
    Rect LocalRect() const;
    // The rectangle on screen in pixels; empty when the object is under no canvas.
    Rect ScreenRect() const;
};

}  // namespace engine
