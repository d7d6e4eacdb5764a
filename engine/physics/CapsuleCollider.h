#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// A capsule along one local axis; `height` is its whole length, caps included.
class CapsuleCollider : public Collider {
    TW_COMPONENT(CapsuleCollider)
public:
    enum Axis { X = 0, Y = 1, Z = 2 };
    float radius = 0.5f;
    float height = 2.0f;
    int direction = Y;  // the axis the capsule runs along

    std::unique_ptr<btCollisionShape> MakeShape(const glm::vec3& scale) const override;
    glm::vec4 ShapeSettings() const override { return {radius, height, static_cast<float>(direction), 0}; }
};

}  // namespace engine
