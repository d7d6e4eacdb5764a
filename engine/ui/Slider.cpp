/*
 * Keeps a number within a range and moves the fill and handle anchors to show it. A pointer
 * position becomes a fraction of the track, then a value, and ends in SetValue, which clamps,
 * rounds, redraws and raises the event.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
bool Vertical(Slider::Direction d) {
    return d == Slider::Direction::BottomToTop || d == Slider::Direction::TopToBottom;
}
// Whether the value grows towards smaller screen coordinates (y points down).
bool Reversed(Slider::Direction d) {
    return d == Slider::Direction::RightToLeft || d == Slider::Direction::BottomToTop;
}
}  // namespace

void Slider::SetRange(float min, float max) {
    if (min > max) std::swap(min, max);
    min_ = min;
    max_ = max;
    // Applies the old value to the new limits: 8 becomes 5 under 0..5 and raises the event. An
    // unchanged value still needs the redraw, because its fraction has changed.
    SetValue(value_);
}

void Slider::SetValue(float v) {
    // NaN would pass through std::clamp and, being unequal to itself, count as a change on every
    // call.
    if (std::isnan(v)) v = min_;
    v = std::clamp(v, min_, max_);
    if (wholeNumbers) v = std::round(v);
    const bool changed = v != value_;
    value_ = v;
    UpdateVisuals();
    if (changed) onValueChanged.Invoke(value_);
}

// Equal ends give 0 rather than a division by zero.
float Slider::normalizedValue() const { return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0.0f; }
void Slider::SetNormalizedValue(float t) { SetValue(min_ + (max_ - min_) * t); }

void Slider::OnEnable() { UpdateVisuals(); }

void Slider::UpdateVisuals() {
    const int axis = Vertical(direction) ? 1 : 0;
    const float t = normalizedValue();
    if (RectTransform* fill = fillRect.Get()) {
        // At 3 in 0..10 the fill spans 0 to 0.3, or 0.7 to 1 when reversed.
        fill->anchorMin[axis] = Reversed(direction) ? 1 - t : 0;
        fill->anchorMax[axis] = Reversed(direction) ? 1 : t;
        fill->anchorMin[1 - axis] = 0;
        fill->anchorMax[1 - axis] = 1;
    }
    if (RectTransform* handle = handleRect.Get()) {
        const float at = Reversed(direction) ? 1 - t : t;
        handle->anchorMin[axis] = handle->anchorMax[axis] = at;
    }
}

void Slider::PointerDown(glm::vec2 position, const Placement& placement) { PointerDrag(position, placement); }

void Slider::PointerDrag(glm::vec2 position, const Placement& placement) {
    const Rect& r = placement.screen;
    const int axis = Vertical(direction) ? 1 : 0;
    const float length = r.Size()[axis];
    if (length <= 0) return;
    float t = std::clamp((position[axis] - r.min[axis]) / length, 0.0f, 1.0f);
    if (Reversed(direction)) t = 1 - t;
    SetNormalizedValue(t);
}

}  // namespace engine
