#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// A cylinder along one local axis with flat ends; `height` is its whole length. Upright (the
// default) it is round seen from above all the way up, where a capsule's caps would bulge.
class CylinderCollider : public Collider {
    TW_COMPONENT(CylinderCollider)
public:
    enum Axis { X = 0, Y = 1, Z = 2 };
    float radius = 0.5f;
    float height = 1.0f;
    int direction = Y;  // the axis the cylinder runs along

    std::unique_ptr<btCollisionShape> MakeShape(const glm::vec3& scale) const override;
    glm::vec4 ShapeSettings() const override { return {radius, height, static_cast<float>(direction), 0}; }
};

}  // namespace engine
