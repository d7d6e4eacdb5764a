#pragma once
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"

// The fence round a crop area as the guidance sees it: a rectangle about the area's object with
// gates in its sides. It finds the way between a point outside and one inside (either way)
// through the gate that makes it shortest, round the fence's corners, never through the fence.
class FieldGates : public engine::Behaviour {
    TW_COMPONENT(FieldGates)

public:
    struct Gate {
        glm::vec2 at{0};         // the opening's middle on the fence line, in the area's own ground plane (x, z)
        glm::vec2 inward{0, 1};  // unit, square to its side, into the area
    };
    glm::vec2 half{0};        // half the fence's extent along the area's x and z
    float gateWidth = 0;      // the opening a gate leaves in its side
    std::vector<Gate> gates;  // none: the fence is closed and nothing is led through it

    // Whether a point lies within the fence (seen from above).
    bool Inside(glm::vec3 point) const;
    // Where to head now on the way from `from` to `goal`: nothing while the straight way is
    // clear of the fence; else, coming in, a corner to round or the point in line before the
    // gate and, once there, a point through it; going out, a point inside in line with the gate
    // and, once there, the one before it outside. `gate` is the gate chosen last time (-1 for
    // none): it is kept unless another makes the way kSteadiness shorter, so two gates about as
    // far do not make the guidance swing between them. Points are on the ground (y 0).
    std::optional<glm::vec3> WayTo(glm::vec3 from, glm::vec3 goal, int& gate) const;

    static constexpr float kApproach = 6.0f;    // the points in line with a gate, this far from it (metres)
    static constexpr float kClearance = 3.0f;   // how far out the way rounds a corner of the fence
    static constexpr float kSteadiness = 3.0f;  // metres another gate must save before the way turns to it
    static constexpr float kRigRoom = 2.5f;     // kept from a gate post by what is lined up with a gate

private:
    struct Leg {
        float length = 0;
        glm::vec2 first{0};  // where to head first
    };
    glm::vec2 Local(glm::vec3 point) const;
    glm::vec3 World(glm::vec2 point) const;
    bool InsideLocal(glm::vec2 p) const;
    bool Blocked(glm::vec2 a, glm::vec2 b) const;  // the straight way from a to b crosses the fence
    Leg Around(glm::vec2 a, glm::vec2 b) const;    // the shortest way between two points outside
    float Through(const Gate& g, glm::vec2 from, glm::vec2 to, bool entering) const;
};
