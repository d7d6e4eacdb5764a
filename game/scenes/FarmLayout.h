#pragma once
#include <glm/glm.hpp>

#include "game/scenes/LevelContent.h"

// Where the farm's pieces lie, worked out from the content: shared by the builders of the
// land and of the crop areas.
namespace FarmLayout {

// The footprint of a crop's largest field (x and z, metres), and in `origin` its centre.
glm::vec2 FieldFootprint(const FarmContent& farm, int crop, glm::vec2& origin);
// Where the road from the yard meets a crop area's edge: the gate.
glm::vec2 Gate(const CropContent& crop);
// A point on the ground.
inline glm::vec3 Ground(glm::vec2 p, float y = 0) { return {p.x, y, p.y}; }

constexpr float kYardRadius = 24;  // the gravel yard around the barn

}  // namespace FarmLayout
