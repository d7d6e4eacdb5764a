/*
 * Converts between layout settings and rectangles. Place does the arithmetic for a given parent;
 * LocalRect passes it the parent UILayout finds, and ScreenRect takes a finished placement from
 * UILayout instead. The setters write fields that Place reads on its next call.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UILayout.h"

namespace engine {

Rect RectTransform::Place(const Rect& parent) const {
    const glm::vec2 size = parent.Size();
    const glm::vec2 aMin = parent.min + anchorMin * size;
    const glm::vec2 aMax = parent.min + anchorMax * size;
    const glm::vec2 own = (aMax - aMin) + sizeDelta;
    const glm::vec2 pivotPoint = aMin + (aMax - aMin) * pivot + anchoredPosition;
    const glm::vec2 min = pivotPoint - own * pivot;
    return {min, min + own};
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const int i = axis == Axis::Horizontal ? 0 : 1;
    const auto parent = UILayout::ParentRect(gameObject());
    const float parentSize = parent ? parent->Size()[i] : 0.0f;
    // Place's size formula solved for sizeDelta: for 50 units between anchors 0 and 1 in a parent
    // of 200, it is -150.
    sizeDelta[i] = size - (anchorMax[i] - anchorMin[i]) * parentSize;
}

void RectTransform::SetSize(glm::vec2 size) {
    SetSizeWithCurrentAnchors(Axis::Horizontal, size.x);
    SetSizeWithCurrentAnchors(Axis::Vertical, size.y);
}

void RectTransform::Stretch(glm::vec2 insetMin, glm::vec2 insetMax) {
    anchorMin = glm::vec2(0);
    anchorMax = glm::vec2(1);
    pivot = glm::vec2(0.5f);
    sizeDelta = -(insetMin + insetMax);
    // Insets of 10 and 30 move the centre by -10, which with sizeDelta -40 leaves exactly those
    // margins.
    anchoredPosition = (insetMin - insetMax) * 0.5f;
}

Rect RectTransform::LocalRect() const {
    const auto parent = UILayout::ParentRect(gameObject());
    return Place(parent ? *parent : Rect{});
}

Rect RectTransform::ScreenRect() const {
    const auto placement = UILayout::Locate(gameObject());
    return placement ? placement->screen : Rect{};
}

}  // namespace engine
