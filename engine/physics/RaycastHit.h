#pragma once
#include <glm/glm.hpp>

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

// What a ray hit; valid until the colliders change.
struct RaycastHit {
    glm::vec3 point{0};
    glm::vec3 normal{0};
    float distance = 0;  // from the ray's origin
    Collider* collider = nullptr;

    Rigidbody* rigidbody() const;  // the body the hit collider moves with, or null
    GameObject& gameObject() const;
    Transform& transform() const;
};

}  // namespace engine
