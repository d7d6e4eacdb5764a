#pragma once
#include <glm/glm.hpp>
#include <memory>

#include "engine/core/Component.h"

class btCollisionShape;

namespace engine {

class Rigidbody;

// A collision volume on an object. It moves with the nearest rigid body on its object or
// above it; without one it is static. A trigger reports overlaps instead of colliding.
class Collider : public Component {
public:
    glm::vec3 center{0};      // offset of the volume from the object's origin, in local units
    bool isTrigger = false;   // reports OnTriggerEnter/Exit instead of colliding
    float friction = 0.6f;    // surface friction, 0..1
    float bounciness = 0.0f;  // restitution, 0..1

    Collider();
    Collider(const Collider& other);  // copies the settings, never the world state
    ~Collider() override;

    // The rigid body this collider moves with, or null when it is static or not in a world.
    Rigidbody* attachedRigidbody() const;
    // Whether it takes part in a physics world now (enabled, active, and a world exists).
    bool InWorld() const;

    void OnEnable() override;
    void OnDisable() override;
    const char* ClassName() const override { return "Collider"; }

    // A new Bullet shape for this volume at a world scale, centred on the origin.
    virtual std::unique_ptr<btCollisionShape> MakeShape(const glm::vec3& scale) const = 0;
    // The volume's own settings; when they change the world rebuilds the shape.
    virtual glm::vec4 ShapeSettings() const = 0;

private:
    friend class PhysicsWorld;
    friend class ContactTracker;
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace engine
