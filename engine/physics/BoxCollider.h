#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// An axis-aligned box in the object's local space.
class BoxCollider : public Collider {
    TW_COMPONENT(BoxCollider)
public:
    glm::vec3 size{1};  // full edge lengths, in local units

    std::unique_ptr<btCollisionShape> MakeShape(const glm::vec3& scale) const override;
    glm::vec4 ShapeSettings() const override { return {size, 0}; }
};

}  // namespace engine
