#pragma once
#include <array>
#include <glm/glm.hpp>

#include "game/scenes/LevelContent.h"

// Where the farm's pieces lie, worked out from the content: shared by the builders of the
// land and of the crop areas.
namespace FarmLayout {

// An opening in a crop area's fence: its middle on the fence line, and the way into the area.
struct GateSpot {
    glm::vec2 at{0};
    glm::vec2 inward{0, 1};  // unit, square to the side
};

// The footprint of a crop's largest field (x and z, metres), and in `origin` its centre.
glm::vec2 FieldFootprint(const FarmContent& farm, int crop, glm::vec2& origin);
// The crop area's two gates, one in the middle of each long side of its fence (on a square
// area, the two sides that face the yard and the far side), the one nearer the yard first:
// the road comes in there, and a rig can leave by either.
std::array<GateSpot, 2> Gates(const FarmContent& farm, int crop);
// Where the road from the yard meets the crop area's fence: its first gate.
inline glm::vec2 Gate(const FarmContent& farm, int crop) { return Gates(farm, crop)[0].at; }
// A point on the ground.
inline glm::vec3 Ground(glm::vec2 p, float y = 0) { return {p.x, y, p.y}; }

constexpr float kYardRadius = 24;  // the gravel yard around the barn
// The opening a gate leaves in the fence: the widest rig (the sprayer's 4.4 m boom behind the
// ox team) passes with over 4 m to spare on each side, so a rig coming in on a slant still
// clears the posts.
constexpr float kGateWidth = 14;

}  // namespace FarmLayout
