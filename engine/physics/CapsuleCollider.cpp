/*
 * Builds the Bullet capsule for a collider, scaling the height by the capsule's own axis and the
 * radius by the larger of the other two scales.
 */
#include "engine/physics/CapsuleCollider.h"

#include <BulletCollision/CollisionShapes/btCapsuleShape.h>

#include <algorithm>
#include <cmath>

namespace engine {

std::unique_ptr<btCollisionShape> CapsuleCollider::MakeShape(const glm::vec3& scale) const {
    constexpr float kMinRadius = 1e-3f;
    const int axis = std::clamp(direction, 0, 2);
    const float along = std::abs(scale[axis]);
    const float across = std::max(std::abs(scale[(axis + 1) % 3]), std::abs(scale[(axis + 2) % 3]));
    const float r = std::max(radius * across, kMinRadius);
    // With radius 0.5, height 2 and scale (2, 1, 1) along Y, r is 1 and the cylinder is 0, which
    // leaves a sphere.
    const float cylinder = std::max(height * along - 2 * r, 0.0f);  // Bullet counts the caps apart
    switch (axis) {
        case X: return std::make_unique<btCapsuleShapeX>(r, cylinder);
        case Z: return std::make_unique<btCapsuleShapeZ>(r, cylinder);
        default: return std::make_unique<btCapsuleShape>(r, cylinder);
    }
}

}  // namespace engine
