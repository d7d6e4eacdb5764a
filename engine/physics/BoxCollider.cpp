#include "engine/physics/BoxCollider.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>

#include <algorithm>

#include "engine/physics/BulletMath.h"

namespace engine {

std::unique_ptr<btCollisionShape> BoxCollider::MakeShape(const glm::vec3& scale) const {
    constexpr float kMinHalf = 1e-3f;  // Bullet misbehaves with flat boxes
    const glm::vec3 half = glm::max(glm::abs(size * scale) * 0.5f, glm::vec3(kMinHalf));
    auto shape = std::make_unique<btBoxShape>(ToBt(half));
    // The default margin would round off small boxes; keep it well inside.
    shape->setMargin(std::min(0.04f, std::min({half.x, half.y, half.z}) * 0.5f));
    return shape;
}

}  // namespace engine
