/*
 * Ties a collider to a physics world: enabling adds it to the current one, while disabling or
 * destroying removes it from the world its state names.
 */
#include "engine/physics/Collider.h"

#include "engine/physics/PhysicsState.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

Collider::Collider() = default;

// state_ is left out, so the copy starts with InWorld() false until it is added to a world itself.
Collider::Collider(const Collider& other)
    : Component(other),
      center(other.center),
      isTrigger(other.isTrigger),
      friction(other.friction),
      bounciness(other.bounciness) {}

Collider::~Collider() {
    // Normally gone already: the engine runs the disable step before freeing a component.
    if (state_ && state_->world) state_->world->Remove(*this);
}

Rigidbody* Collider::attachedRigidbody() const { return state_ ? state_->body : nullptr; }

bool Collider::InWorld() const { return state_ != nullptr; }

void Collider::OnEnable() {
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->Add(*this);
}

void Collider::OnDisable() {
    if (state_ && state_->world) state_->world->Remove(*this);
}

}  // namespace engine
