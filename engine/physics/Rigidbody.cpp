/*
 * Passes motion requests to a Bullet body while the component is in a physics world, and falls
 * back on stored velocities and the transform while it is not. A non-null state_ marks the
 * difference, so the methods test it before touching Bullet. Enabling adds the component to the
 * current world, if there is one; disabling or destroying it has its own world remove it. In a
 * world, a kinematic body ignores velocities, forces and torques and is steered by target poses
 * left in the state.
 */
#include "engine/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsState.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

Rigidbody::Rigidbody() = default;

// The velocities are left out along with the state, so a copy of a moving body starts at rest.
Rigidbody::Rigidbody(const Rigidbody& other)
    : Component(other),
      mass(other.mass),
      drag(other.drag),
      angularDrag(other.angularDrag),
      useGravity(other.useGravity),
      freezeRotation(other.freezeRotation),
      canSleep(other.canSleep),
      kinematic_(other.kinematic_) {}

Rigidbody::~Rigidbody() {
    if (state_ && state_->world) state_->world->Remove(*this);
}

void Rigidbody::OnEnable() {
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->Add(*this);
}

void Rigidbody::OnDisable() {
    if (state_ && state_->world) state_->world->Remove(*this);
}

bool Rigidbody::InWorld() const { return state_ != nullptr; }
btRigidBody* Rigidbody::Body() const { return state_ ? state_->body.get() : nullptr; }

void Rigidbody::SetKinematic(bool kinematic) {
    if (kinematic == kinematic_) return;
    kinematic_ = kinematic;
    velocity_ = angularVelocity_ = glm::vec3(0);
    if (state_) state_->world->SwitchKinematic(*this);
}

glm::vec3 Rigidbody::velocity() const { return state_ ? ToGlm(state_->body->getLinearVelocity()) : velocity_; }

void Rigidbody::SetVelocity(const glm::vec3& v) {
    if (!state_) {
        velocity_ = v;
        return;
    }
    if (kinematic_) return;  // a kinematic body's velocity comes from how it is moved
    state_->body->setLinearVelocity(ToBt(v));
    // Bullet does not move a sleeping body, so a new velocity would have no effect without waking
    // it.
    state_->body->activate(true);
}

glm::vec3 Rigidbody::angularVelocity() const {
    return state_ ? ToGlm(state_->body->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(const glm::vec3& w) {
    if (!state_) {
        angularVelocity_ = w;
        return;
    }
    if (kinematic_) return;
    state_->body->setAngularVelocity(ToBt(w));
    state_->body->activate(true);
}

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
    if (!state_ || kinematic_) return;
    btRigidBody* b = state_->body.get();
    // Recovers the mass from Bullet's inverse; the floor avoids dividing by zero and caps the
    // result at 1e6.
    const float m = 1.0f / std::max(b->getInvMass(), 1e-6f);
    switch (mode) {
        case ForceMode::Force: b->applyCentralForce(ToBt(force)); break;
        // Bullet divides a force by the mass, so multiplying first cancels it: 2 m/s² on a 4 kg
        // body is applied as a force of 8.
        case ForceMode::Acceleration: b->applyCentralForce(ToBt(force * m)); break;
        case ForceMode::Impulse: b->applyCentralImpulse(ToBt(force)); break;
        case ForceMode::VelocityChange: b->setLinearVelocity(b->getLinearVelocity() + ToBt(force)); break;
    }
    b->activate(true);
}

void Rigidbody::AddTorque(const glm::vec3& torque, ForceMode mode) {
    if (!state_ || kinematic_) return;
    btRigidBody* b = state_->body.get();
    const btVector3 t = ToBt(torque);
    switch (mode) {
        case ForceMode::Force: b->applyTorque(t); break;
        case ForceMode::Acceleration: {
            const btMatrix3x3& r = b->getWorldTransform().getBasis();
            // Turns the wanted angular acceleration into a torque with the world-space inertia R *
            // I * Rᵀ, as Bullet keeps the inertia along the body's own axes. Unrotated with
            // inertia (1, 2, 3), an acceleration of (0, 5, 0) needs a torque of (0, 10, 0).
            b->applyTorque(r.scaled(b->getLocalInertia()) * r.transpose() * t);
            break;
        }
        case ForceMode::Impulse: b->applyTorqueImpulse(t); break;
        case ForceMode::VelocityChange: b->setAngularVelocity(b->getAngularVelocity() + t); break;
    }
    b->activate(true);
}

void Rigidbody::MovePosition(const glm::vec3& position) {
    if (!state_ || !kinematic_) {
        transform().SetPosition(position);  // a dynamic body follows on the next step
        return;
    }
    // Position and rotation have separate flags, so one can be requested without the other; a
    // later call replaces the pending target.
    state_->hasMovePosition = true;
    state_->movePosition = position;
}

void Rigidbody::MoveRotation(const glm::quat& rotation) {
    if (!state_ || !kinematic_) {
        transform().SetRotation(rotation);
        return;
    }
    state_->hasMoveRotation = true;
    state_->moveRotation = glm::normalize(rotation);
}

// False out of a world, where there is no body to sleep.
bool Rigidbody::IsSleeping() const { return state_ && !state_->body->isActive(); }

void Rigidbody::WakeUp() {
    if (state_) state_->body->activate(true);
}

}  // namespace engine
