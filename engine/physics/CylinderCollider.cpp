/*
 * Builds the Bullet cylinder for a collider from half extents along and across its axis; uneven
 * cross scales use the larger one, so it stays round.
 */
#include "engine/physics/CylinderCollider.h"

#include <BulletCollision/CollisionShapes/btCylinderShape.h>

#include <algorithm>
#include <cmath>

namespace engine {

std::unique_ptr<btCollisionShape> CylinderCollider::MakeShape(const glm::vec3& scale) const {
    constexpr float kMin = 1e-3f;
    const int axis = std::clamp(direction, 0, 2);
    const float along = std::max(height * 0.5f * std::abs(scale[axis]), kMin);
    // Radius 0.5, height 2 and scale (3, 1, 2) along Y give along 1 and across 1.5.
    const float across = std::max(radius * std::max(std::abs(scale[(axis + 1) % 3]), std::abs(scale[(axis + 2) % 3])),
                                  kMin);
    switch (axis) {
        case X: return std::make_unique<btCylinderShapeX>(btVector3(along, across, across));
        case Z: return std::make_unique<btCylinderShapeZ>(btVector3(across, across, along));
        default: return std::make_unique<btCylinderShape>(btVector3(across, along, across));
    }
}

}  // namespace engine
