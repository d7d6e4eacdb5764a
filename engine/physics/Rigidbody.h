#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>

#include "engine/core/Component.h"

class btRigidBody;

namespace engine {

// Makes an object move under physics. The colliders on the object and below it (down to the
// next rigid body) form its shape. A dynamic body writes its pose back to the transform after
// each step; a kinematic one takes its pose from the transform (or MovePosition) each step.
class Rigidbody : public Component {
    TW_COMPONENT(Rigidbody)
public:
    // How AddForce and AddTorque read their argument.
    enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

    float mass = 1.0f;          // kilograms; read each step
    float drag = 0.0f;          // linear drag per second (0: none)
    float angularDrag = 0.05f;  // angular drag per second
    bool useGravity = true;
    bool freezeRotation = false;  // no rotation from contacts or torques (characters)
    bool canSleep = true;         // false keeps it awake (bodies driven by an action, as vehicles)

    Rigidbody();
    Rigidbody(const Rigidbody& other);  // copies the settings, never the world state
    ~Rigidbody() override;

    bool isKinematic() const { return kinematic_; }
    // Switches between kinematic and dynamic at once; a body turned dynamic starts at rest.
    void SetKinematic(bool kinematic);

    // Linear velocity in m/s and angular velocity in rad/s, world space.
    glm::vec3 velocity() const;
    void SetVelocity(const glm::vec3& v);
    glm::vec3 angularVelocity() const;
    void SetAngularVelocity(const glm::vec3& w);
    // Pushes a dynamic body during the next step; ignored for kinematic bodies and out of a world.
    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);
    // Moves a kinematic body to a pose during the next step, pushing dynamic bodies on its way.
    void MovePosition(const glm::vec3& position);
    void MoveRotation(const glm::quat& rotation);

    bool IsSleeping() const;
    void WakeUp();
    // Whether it takes part in a physics world now.
    bool InWorld() const;
    // The Bullet body, for controllers built on it (vehicles); null out of a world.
    btRigidBody* Body() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    bool kinematic_ = false;
    glm::vec3 velocity_{0};  // kept while out of a world
    glm::vec3 angularVelocity_{0};
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace engine
