/*
 * Builds the Bullet sphere for a ball collider from its radius and the object's scale.
 */
#include "engine/physics/SphereCollider.h"

#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include <algorithm>
#include <cmath>

namespace engine {

std::unique_ptr<btCollisionShape> SphereCollider::MakeShape(const glm::vec3& scale) const {
    constexpr float kMinRadius = 1e-3f;
    // Mirrored axes count by size: radius 0.5 at scale (1, -3, 2) gives 1.5.
    const float s = std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
    return std::make_unique<btSphereShape>(std::max(radius * s, kMinRadius));
}

}  // namespace engine
