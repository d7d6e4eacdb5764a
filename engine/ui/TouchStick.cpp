/*
 * Turns a finger's drag into a direction and strength. The landing point becomes the centre, later
 * positions are measured from it in zone units, and release clears the reading and hides the
 * graphics.
 */
#include "engine/ui/TouchStick.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

glm::vec2 TouchStick::ToZone(glm::vec2 screen, const Placement& placement) {
    // The floor keeps the division finite when the zone is scaled to zero.
    const glm::vec2 scale = glm::max(placement.scale, glm::vec2(1e-6f));
    // Undoes screen = origin + scale * point, then measures from the zone's corner: with origin
    // 100, scale 2 and local.min 50, pixel 300 gives 50.
    return (screen - placement.origin) / scale - placement.local.min;
}

void TouchStick::PointerDown(glm::vec2 position, const Placement& placement) {
    Grab();
    origin_ = ToZone(position, placement);
    value_ = glm::vec2(0);
    if (RectTransform* b = base.Get()) b->anchoredPosition = origin_;
    if (RectTransform* k = knob.Get()) k->anchoredPosition = origin_;
    Show(true);
}

void TouchStick::PointerDrag(glm::vec2 position, const Placement& placement) {
    if (!IsHeld()) return;
    glm::vec2 offset = ToZone(position, placement) - origin_;
    const float r = std::max(radius, 1.0f);
    const float length = glm::length(offset);
    // Only the knob's offset is shortened; length keeps the full drag, which is why push is capped
    // separately.
    if (length > r) offset *= r / length;
    if (RectTransform* k = knob.Get()) k->anchoredPosition = origin_ + offset;
    const float push = std::min(length / r, 1.0f);
    const float dz = std::clamp(deadZone, 0.0f, 0.95f);
    // Rescaled past the dead zone so a push grows smoothly from nothing.
    const float amount = push <= dz ? 0.0f : (push - dz) / (1.0f - dz);
    // With radius 90 and dead zone 0.15, a drag of 45 is a push of 0.5 and reads about 0.41.
    // Screen y grows downwards, hence the sign change, and the length test avoids normalising a
    // zero vector.
    value_ = length > 1e-4f ? glm::normalize(glm::vec2(offset.x, -offset.y)) * amount : glm::vec2(0);
    Push(value_);
}

void TouchStick::Released() {
    value_ = glm::vec2(0);
    Show(false);
}

// By scale, not activation: it may be called while the zone itself is being switched off.
void TouchStick::Show(bool shown) {
    for (RectTransform* r : {base.Get(), knob.Get()})
        if (r) r->transform().SetLocalScale(glm::vec3(shown ? 1.0f : 0.0f));
}

}  // namespace engine
