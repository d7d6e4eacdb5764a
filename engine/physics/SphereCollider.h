#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// A ball; its radius grows with the largest axis of the object's scale.
class SphereCollider : public Collider {
    TW_COMPONENT(SphereCollider)
public:
    float radius = 0.5f;

    std::unique_ptr<btCollisionShape> MakeShape(const glm::vec3& scale) const override;
    glm::vec4 ShapeSettings() const override { return {radius, 0, 0, 0}; }
};

}  // namespace engine
