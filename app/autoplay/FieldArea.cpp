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

std::optional<FieldArea> FieldArea::FromWalls(glm::vec2 centre, glm::vec2 half,
                                              const std::vector<std::pair<glm::vec2, glm::vec2>>& walls) {
    // The widest stretch of a side that no wall covers (the gate may run into a corner).
    std::optional<FieldArea> best;
    float widest = 2.0f;                  // narrower than this no vehicle fits through
    for (int axis = 0; axis < 2; ++axis)  // the side's normal: 0 x, 1 z
        for (float sign : {-1.0f, 1.0f}) {
            const int along = 1 - axis;
            const float line = centre[axis] + sign * half[axis];
            std::vector<std::pair<float, float>> spans;  // covered, along the side
            for (const auto& [c, extent] : walls)
                if (extent[along] > extent[axis] && std::fabs(c[axis] - line) < 1.5f)
                    spans.emplace_back(c[along] - extent[along] * 0.5f, c[along] + extent[along] * 0.5f);
            if (spans.empty()) continue;  // a side without walls is no fence seen
            std::sort(spans.begin(), spans.end());
            float from = centre[along] - half[along];
            const float to = centre[along] + half[along];
            auto consider = [&](float a, float b) {
                if (b - a <= widest) return;
                widest = b - a;
                FieldArea f;
                f.centre = centre;
                f.half = half;
                f.gate[axis] = line;
                f.gate[along] = (a + b) * 0.5f;
                f.inward = glm::vec2(0);
                f.inward[axis] = -sign;
                best = f;
            };
            for (const auto& [a, b] : spans) {
                consider(from, std::min(a, to));
                from = std::max(from, b);
            }
            consider(from, to);
        }
    return best;
}

std::vector<glm::vec2> FieldArea::Route(glm::vec2 from, glm::vec2 to) const {
    const bool fromInside = Contains(from), toInside = Contains(to);
    if (fromInside == toInside) return {to};
    const glm::vec2 outside = gate - inward * kApproach, inside = gate + inward * kApproach;
    if (toInside) return {outside, inside, to};
    return {inside, outside, to};
}

}  // namespace tillwick::autoplay
