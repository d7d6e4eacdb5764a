#include "app/autoplay/FieldArea.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tillwick::autoplay {

bool FieldArea::Contains(glm::vec2 p, float margin) const {
    const glm::vec2 d = glm::abs(p - centre);
    return d.x < half.x - margin && d.y < half.y - margin;
}

const FieldArea::Gate& FieldArea::GateFor(glm::vec2 from, glm::vec2 to) const {
    const bool entering = !Contains(from);
    const Gate* best = &gates.front();
    float shortest = std::numeric_limits<float>::max();
    for (const Gate& g : gates) {
        const glm::vec2 outside = g.at - g.inward * kApproach, inside = g.at + g.inward * kApproach;
        const float way = entering ? glm::length(outside - from) + glm::length(to - inside)
                                   : glm::length(inside - from) + glm::length(to - outside);
        if (way < shortest) shortest = way, best = &g;
    }
    return *best;
}

FieldArea FieldArea::Seen(glm::vec2 centre, glm::vec2 half, glm::vec2 from, glm::vec2 direction) {
    FieldArea a;
    a.centre = centre;
    a.half = half;
    Gate gate;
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
        gate.at = from + direction * enter;
    } else {
        // The side that faces the viewer, at its middle.
        const glm::vec2 d = from - centre;
        axis = std::fabs(d.x) / std::max(half.x, 1e-3f) > std::fabs(d.y) / std::max(half.y, 1e-3f) ? 0 : 1;
        gate.at = centre;
        gate.at[axis] += std::copysign(half[axis], d[axis]);
    }
    gate.inward = glm::vec2(0);
    gate.inward[axis] = gate.at[axis] > centre[axis] ? -1.0f : 1.0f;
    a.gates.push_back(gate);
    return a;
}

std::optional<FieldArea> FieldArea::FromWalls(glm::vec2 centre, glm::vec2 half,
                                              const std::vector<std::pair<glm::vec2, glm::vec2>>& walls) {
    // Every stretch of a side that no wall covers (a gate may run into a corner).
    FieldArea area;
    area.centre = centre;
    area.half = half;
    constexpr float kNarrowest = 3.0f;    // narrower than this no vehicle fits through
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
                if (b - a <= kNarrowest) return;
                Gate g;
                g.at[axis] = line;
                g.at[along] = (a + b) * 0.5f;
                g.inward = glm::vec2(0);
                g.inward[axis] = -sign;
                area.gates.push_back(g);
            };
            for (const auto& [a, b] : spans) {
                consider(from, std::min(a, to));
                from = std::max(from, b);
            }
            consider(from, to);
        }
    if (area.gates.empty()) return std::nullopt;
    return area;
}

namespace {

// Whether the segment a-b passes through the open rectangle centre +- half (slab test).
bool Crosses(glm::vec2 a, glm::vec2 b, glm::vec2 centre, glm::vec2 half) {
    const glm::vec2 d = b - a;
    float enter = 0, leave = 1;
    for (int i = 0; i < 2; ++i) {
        const float lo = centre[i] - half[i], hi = centre[i] + half[i];
        if (std::fabs(d[i]) < 1e-6f) {
            if (a[i] <= lo || a[i] >= hi) return false;
            continue;
        }
        float t0 = (lo - a[i]) / d[i], t1 = (hi - a[i]) / d[i];
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
    }
    return enter < leave;
}

}  // namespace

std::vector<glm::vec2> FieldArea::AroundFence(glm::vec2 from, glm::vec2 to) const {
    // Clear of the fence by kClearance: round the corners of the area grown by that much, by
    // the shorter way that keeps every leg outside it (tested a hair smaller, so a leg may run
    // along its edge).
    // A point already nearer the fence than that sets the clearance: it keeps what it has.
    auto beyond = [this](glm::vec2 p) {
        const glm::vec2 d = glm::abs(p - centre) - half;
        return std::max(d.x, d.y);
    };
    const float clearance = std::clamp(std::min(beyond(from), beyond(to)) - 0.1f, 0.0f, kClearance);
    const glm::vec2 grown = half + clearance, tested = grown - 0.05f;
    if (!Crosses(from, to, centre, tested)) return {};
    const glm::vec2 corners[4] = {centre + glm::vec2(-grown.x, -grown.y), centre + glm::vec2(grown.x, -grown.y),
                                  centre + glm::vec2(grown.x, grown.y), centre + glm::vec2(-grown.x, grown.y)};
    std::vector<glm::vec2> best;
    float shortest = std::numeric_limits<float>::max();
    auto consider = [&](std::vector<glm::vec2> via) {
        glm::vec2 at = from;
        float length = 0;
        for (const glm::vec2& p : via) {
            if (Crosses(at, p, centre, tested)) return;
            length += glm::length(p - at);
            at = p;
        }
        if (Crosses(at, to, centre, tested)) return;
        length += glm::length(to - at);
        if (length < shortest) shortest = length, best = std::move(via);
    };
    for (int i = 0; i < 4; ++i) {
        consider({corners[i]});
        consider({corners[i], corners[(i + 1) % 4]});
        consider({corners[(i + 1) % 4], corners[i]});
    }
    return best;
}

std::vector<glm::vec2> FieldArea::Route(glm::vec2 from, glm::vec2 to) const {
    const bool fromInside = Contains(from), toInside = Contains(to);
    if (fromInside == toInside) {
        // Both outside: round the fence's corners rather than graze them.
        std::vector<glm::vec2> route = fromInside ? std::vector<glm::vec2>{} : AroundFence(from, to);
        route.push_back(to);
        return route;
    }
    const Gate& g = GateFor(from, to);
    const glm::vec2 outside = g.at - g.inward * kApproach, inside = g.at + g.inward * kApproach;
    std::vector<glm::vec2> route;
    if (toInside) {
        route = AroundFence(from, outside);
        route.insert(route.end(), {outside, inside, to});
    } else {
        route = {inside, outside};
        const auto round = AroundFence(outside, to);
        route.insert(route.end(), round.begin(), round.end());
        route.push_back(to);
    }
    return route;
}

}  // namespace tillwick::autoplay
