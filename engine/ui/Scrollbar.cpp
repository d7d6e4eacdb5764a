/*
 * Keeps a scroll value and handle size within 0..1 and shows them through the handle's anchors.
 * Pointer presses and drags go through ValueAt to SetValue, which clamps, redraws and then raises
 * the event.
 */
#include "engine/ui/Scrollbar.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
bool Vertical(Scrollbar::Direction d) {
    return d == Scrollbar::Direction::BottomToTop || d == Scrollbar::Direction::TopToBottom;
}
bool Reversed(Scrollbar::Direction d) {
    return d == Scrollbar::Direction::RightToLeft || d == Scrollbar::Direction::BottomToTop;
}
// std::clamp would let NaN through, so it becomes 0 first.
float Clamp01(float v) { return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f); }
}  // namespace

void Scrollbar::SetValue(float v) {
    v = Clamp01(v);
    const bool changed = v != value_;
    value_ = v;
    // The handle moves before the event, so listeners see it in its new place.
    UpdateVisuals();
    if (changed) onValueChanged.Invoke(value_);
}

void Scrollbar::SetSize(float s) {
    size_ = Clamp01(s);
    UpdateVisuals();
}

void Scrollbar::OnEnable() { UpdateVisuals(); }

void Scrollbar::UpdateVisuals() {
    RectTransform* handle = handleRect.Get();
    if (!handle) return;
    const int axis = Vertical(direction) ? 1 : 0;
    float start = value_ * (1 - size_);
    float end = start + size_;
    if (Reversed(direction)) {
        // Mirrors the span: value 0.25 and size 0.2 cover 0.2 to 0.4, or 0.6 to 0.8 reversed.
        start = 1 - end;
        end = start + size_;
    }
    handle->anchorMin[axis] = start;
    handle->anchorMax[axis] = end;
    handle->anchorMin[1 - axis] = 0;
    handle->anchorMax[1 - axis] = 1;
}

float Scrollbar::ValueAt(glm::vec2 position, const Placement& placement) const {
    const int axis = Vertical(direction) ? 1 : 0;
    const Rect& r = placement.screen;
    const float length = r.Size()[axis];
    // A full-size handle has no room to travel, and the division below would be by zero.
    if (length <= 0 || size_ >= 1) return value_;
    float t = (position[axis] - r.min[axis]) / length;
    if (Reversed(direction)) t = 1 - t;
    return (t - size_ * 0.5f) / (1 - size_);
}

void Scrollbar::PointerDown(glm::vec2 position, const Placement& placement) { SetValue(ValueAt(position, placement)); }
void Scrollbar::PointerDrag(glm::vec2 position, const Placement& placement) { SetValue(ValueAt(position, placement)); }

}  // namespace engine
