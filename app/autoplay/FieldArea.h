#pragma once
#include <glm/glm.hpp>
#include <optional>
#include <vector>

namespace tillwick::autoplay {

// A fenced crop area as the driver sees it: a rectangle on the ground with one gate or more.
// Routes between a point inside and one outside pass through the gate that makes the shorter
// way, straight and square to the fence, so the vehicle never meets the fence posts.
struct FieldArea {
    struct Gate {
        glm::vec2 at{0};         // the opening's middle, on the fence line
        glm::vec2 inward{0, 1};  // from the gate into the area, square to its side
    };
    glm::vec2 centre{0};
    glm::vec2 half{0};        // half the extent along x and z
    std::vector<Gate> gates;  // never empty

    bool Contains(glm::vec2 p, float margin = 0) const;
    // The gate for a way from one point to another across the fence: the one the way through
    // it (square to the fence for kApproach on each side) is shortest by.
    const Gate& GateFor(glm::vec2 from, glm::vec2 to) const;
    // The gate where a ray from `from` along `direction` (the guidance arrow) meets the fence;
    // without such a meeting, the middle of the side that faces `from`.
    static FieldArea Seen(glm::vec2 centre, glm::vec2 half, glm::vec2 from, glm::vec2 direction);
    // The gates where the fence's walls leave gaps wide enough for a vehicle: `walls` are the
    // fence's wall boxes as (centre, extent) on the ground. Nothing when no side shows a gap.
    static std::optional<FieldArea> FromWalls(glm::vec2 centre, glm::vec2 half,
                                              const std::vector<std::pair<glm::vec2, glm::vec2>>& walls);
    // The points to drive through from one point to another (the end included, the start not).
    std::vector<glm::vec2> Route(glm::vec2 from, glm::vec2 to) const;
    // The corners to pass on the way between two points outside the area so that the way keeps
    // kClearance from the fence (or as much as the nearer end has); empty when the straight way
    // does.
    std::vector<glm::vec2> AroundFence(glm::vec2 from, glm::vec2 to) const;
    // How far beyond the gate the route runs straight on each side.
    static constexpr float kApproach = 12.0f;
    // How far outside the fence a route keeps: half a rig's width and its swing in a turn.
    static constexpr float kClearance = 4.0f;
};

}  // namespace tillwick::autoplay
