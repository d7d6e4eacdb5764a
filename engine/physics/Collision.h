#pragma once
#include <glm/glm.hpp>
#include <vector>

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

// One point where two solid colliders touch.
struct ContactPoint {
    glm::vec3 point{0};    // world position, halfway between the two surfaces
    glm::vec3 normal{0};   // world direction from the other collider towards the receiver
    float separation = 0;  // negative while the colliders overlap
};

// What a contact notification tells its receiver about the other side; valid during the call only.
struct Collision {
    Collider* collider = nullptr;    // the other object's collider
    Rigidbody* rigidbody = nullptr;  // the other collider's body, or null when it is static
    glm::vec3 relativeVelocity{0};   // velocity of the other side relative to the receiver
    std::vector<ContactPoint> contacts;

    // The other collider's object and transform.
    GameObject& gameObject() const;
    Transform& transform() const;
};

}  // namespace engine
