#pragma once
#include <algorithm>
#include <glm/glm.hpp>

namespace engine {

// An axis-aligned rectangle in pixels or canvas units, y pointing down.
struct Rect {
    glm::vec2 min{0};
    glm::vec2 max{0};

    glm::vec2 Size() const { return max - min; }
    glm::vec2 Center() const { return (min + max) * 0.5f; }
    float Width() const { return max.x - min.x; }
    float Height() const { return max.y - min.y; }
    bool Empty() const { return max.x <= min.x || max.y <= min.y; }
    // Edges: min inclusive, max exclusive, so touching rectangles never both contain a point.
    bool Contains(glm::vec2 p) const { return p.x >= min.x && p.y >= min.y && p.x < max.x && p.y < max.y; }
    Rect Intersect(const Rect& o) const { return {glm::max(min, o.min), glm::min(max, o.max)}; }
    // The same rectangle with min and max sorted (after a negative scale).
    Rect Normalised() const { return {glm::min(min, max), glm::max(min, max)}; }
    bool operator==(const Rect&) const = default;
};

}  // namespace engine
