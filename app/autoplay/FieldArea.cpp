#include "app/autoplay/FieldArea.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tillwick::autoplay {

bool FieldArea::Contains(glm::vec2 p, float margin) const {
    const glm::vec2 d = glm::abs(p - centre);
    return d.x < half.x - margin && d.y < half.y - margin;
}

FieldArea FieldArea::Seen(glm::vec2 centre, glm::vec2 half, glm::vec2 from, glm::vec2 direction) {
    FieldArea a;
    a.centre = centre;
    a.half = half;
    // Slab test: where the ray first enters the rectangle.
    const glm::vec2 lo = centre - half, hi = centre + half;
    float enter = 0, leave = std::numeric_limits<float>::max();
    int axis = -1;
    for (int i = 0; i < 2; ++i) {
        if (std::fabs(direction[i]) < 1e-6f) {
            if (from[i] < lo[i] || from[i] > hi[i]) leave = -1;
            continue;
        }
        float t0 = (lo[i] - from[i]) / direction[i], t1 = (hi[i] - from[i]) / direction[i];
        if (t0 > t1) std::swap(t0, t1);
        if (t0 > enter) enter = t0, axis = i;
        leave = std::min(leave, t1);
    }
    if (axis >= 0 && enter <= leave && enter > 0) {
        a.gate = from + direction * enter;
    } else {
        // The side that faces the viewer, at its middle.
        const glm::vec2 d = from - centre;
        axis = std::fabs(d.x) / std::max(half.x, 1e-3f) > std::fabs(d.y) / std::max(half.y, 1e-3f) ? 0 : 1;
        a.gate = centre;
        a.gate[axis] += std::copysign(half[axis], d[axis]);
    }
    a.inward = glm::vec2(0);
    a.inward[axis] = a.gate[axis] > centre[axis] ? -1.0f : 1.0f;
    return a;
}

std::vector<glm::vec2> FieldArea::Route(glm::vec2 from, glm::vec2 to) const {
    const bool fromInside = Contains(from), toInside = Contains(to);
    if (fromInside == toInside) return {to};
    const glm::vec2 outside = gate - inward * kApproach, inside = gate + inward * kApproach;
    if (toInside) return {outside, inside, to};
    return {inside, outside, to};
}

}  // namespace tillwick::autoplay
