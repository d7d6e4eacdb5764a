/*
 * Works out the next point to head for when a rectangular fence may stand between two ground
 * points. WayTo takes both into the area's local x/z plane, where the fence is an axis-aligned
 * rectangle about the origin, and turns its answer back into world space. With both points
 * outside, Around alone gives the route; with just one inside, Through prices each gate, and the
 * caller's gate index carries the choice from one call to the next.
 */
#include "game/field/FieldGates.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"

glm::vec2 FieldGates::Local(glm::vec3 point) const {
    const glm::vec3 local = transform().InverseTransformPoint(point);
    return {local.x, local.z};
}

glm::vec3 FieldGates::World(glm::vec2 point) const {
    glm::vec3 world = transform().TransformPoint({point.x, 0, point.y});
    world.y = 0;
    return world;
}

bool FieldGates::InsideLocal(glm::vec2 p) const { return std::abs(p.x) < half.x && std::abs(p.y) < half.y; }

bool FieldGates::Inside(glm::vec3 point) const { return InsideLocal(Local(point)); }

bool FieldGates::Blocked(glm::vec2 a, glm::vec2 b) const {
    // Slab test against the open rectangle: running along a side is not crossing it.
    const glm::vec2 d = b - a;
    // Fractions of the way from a to b, so only the stretch between the points counts. With half
    // 10 on both axes, (-20, 0) to (20, 0) enters at 0.25 and leaves at 0.75: blocked.
    float enter = 0, leave = 1;
    for (int i = 0; i < 2; ++i) {
        if (std::abs(d[i]) < 1e-6f) {
            // Parallel to this pair of sides: on or beyond one it can never get inside, and
            // dividing by d would blow up.
            if (std::abs(a[i]) >= half[i]) return false;
            continue;
        }
        float t0 = (-half[i] - a[i]) / d[i], t1 = (half[i] - a[i]) / d[i];
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
    }
    // Strict, so a line that only touches a corner, where both fractions are equal, stays clear.
    return enter < leave;
}

FieldGates::Leg FieldGates::Around(glm::vec2 a, glm::vec2 b) const {
    if (!Blocked(a, b)) return {glm::length(b - a), b};
    // Round one corner, or two next to each other when the points face opposite sides.
    const glm::vec2 out = half + kClearance;
    // Listed in order round the rectangle, so corners i and i + 1 always share a side.
    const glm::vec2 corners[4] = {{-out.x, -out.y}, {out.x, -out.y}, {out.x, out.y}, {-out.x, out.y}};
    Leg best{std::numeric_limits<float>::max(), b};
    auto consider = [&](std::initializer_list<glm::vec2> via) {
        glm::vec2 at = a;
        float length = 0;
        for (const glm::vec2& p : via) {
            if (Blocked(at, p)) return;
            length += glm::length(p - at);
            at = p;
        }
        if (Blocked(at, b)) return;
        length += glm::length(b - at);
        // Only the first stop is kept, since WayTo hands out just the next heading.
        if (length < best.length) best = {length, *via.begin()};
    };
    for (int i = 0; i < 4; ++i) {
        const glm::vec2 c = corners[i], next = corners[(i + 1) % 4];
        consider({c});
        consider({c, next});
        consider({next, c});
    }
    // A point hard against the fence may see no corner: head for the goal and let the fence guide.
    if (best.length == std::numeric_limits<float>::max()) return {glm::length(b - a), b};
    return best;
}

float FieldGates::Through(const Gate& g, glm::vec2 from, glm::vec2 to, bool entering) const {
    // inward points into the area, so `before` lies outside the fence and `after` inside, 6 m
    // either side of the opening.
    const glm::vec2 before = g.at - g.inward * kApproach, after = g.at + g.inward * kApproach;
    const float gate = glm::length(after - before);
    // The stretch inside is measured straight, because nothing blocks two points within a
    // rectangle; only the outer one may need corners.
    return entering ? Around(from, before).length + gate + glm::length(to - after)
                    : glm::length(after - from) + gate + Around(before, to).length;
}

std::optional<glm::vec3> FieldGates::WayTo(glm::vec3 from, glm::vec3 goal, int& gate) const {
    const glm::vec2 p = Local(from), q = Local(goal);
    const bool fromInside = InsideLocal(p), goalInside = InsideLocal(q);
    if (fromInside == goalInside) {
        if (fromInside) return std::nullopt;  // nothing stands between two points inside
        const Leg leg = Around(p, q);
        // Exact comparison works because Around returns its goal unchanged when the way is clear
        // or no corner can be reached.
        if (leg.first == q) return std::nullopt;
        return World(leg.first);
    }
    if (gates.empty()) return std::nullopt;
    const bool entering = !fromInside;
    int best = 0;
    float shortest = std::numeric_limits<float>::max();
    for (size_t i = 0; i < gates.size(); ++i)
        if (const float way = Through(gates[i], p, q, entering); way < shortest)
            shortest = way, best = static_cast<int>(i);
    // The range check lets -1 or an outdated index fall back to the shortest way. With a shortest
    // way of 40, a previous gate at 42.5 is kept and one at 43.5 is dropped.
    if (gate >= 0 && static_cast<size_t>(gate) < gates.size() &&
        Through(gates[static_cast<size_t>(gate)], p, q, entering) <= shortest + kSteadiness)
        best = gate;
    gate = best;

    const Gate& g = gates[static_cast<size_t>(best)];
    const glm::vec2 across(-g.inward.y, g.inward.x);
    const float depth = glm::dot(p - g.at, g.inward);  // below 0 outside
    // With gateWidth 8 the middle may be missed by up to 1.5 m; at less than 5 nothing ever counts
    // as lined up.
    const bool lined = std::abs(glm::dot(p - g.at, across)) <= gateWidth * 0.5f - kRigRoom;
    const glm::vec2 before = g.at - g.inward * kApproach, after = g.at + g.inward * kApproach;
    if (entering) {
        // In line and close: through the gate; else to the point before it, round the fence.
        if (lined && depth >= -(kApproach + 1) && depth <= 0) return World(after);
        return World(Around(p, before).first);
    }
    // Depth is positive inside: in line and at most 7 m from the fence, head out; otherwise line
    // up at the inner point first.
    if (lined && depth <= kApproach + 1) return World(before);
    return World(after);
}
