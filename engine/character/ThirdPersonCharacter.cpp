/*
 * Drives a body from input in fixed steps: FixedUpdate reads the walk vector, turns it into a
 * ground direction, sets the horizontal velocity and rotates the object. Awake has to come first,
 * since it supplies a missing capsule or body. The moving_ flag carries the result to Update,
 * which hands it to the Animator; OnDisable clears it and tells the Animator at once.
 */
#include "engine/character/ThirdPersonCharacter.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/input/Actions.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {
constexpr float kMoving = 0.1f;  // input below this length is standing still

// A direction on the ground, or the fallback when it points straight up or down.
glm::vec3 Flat(glm::vec3 v, const glm::vec3& fallback) {
    // With the height dropped and the rest normalized, a view pitched down 60 degrees still gives
    // a full-length direction, so pitch does not slow the walk.
    v.y = 0;
    return glm::length(v) > 1e-4f ? glm::normalize(v) : fallback;
}
}  // namespace

void ThirdPersonCharacter::Awake() {
    GameObject& o = gameObject();
    if (!o.GetComponent<CapsuleCollider>()) {
        auto* capsule = o.AddComponent<CapsuleCollider>();
        capsule->radius = radius;
        capsule->height = height;
        capsule->center = {0, height * 0.5f, 0};
        capsule->friction = 0;  // it would stick to walls it walks along
    }
    auto* rb = o.GetComponent<Rigidbody>();
    if (!rb) {
        rb = o.AddComponent<Rigidbody>();
        rb->mass = mass;
    }
    rb->freezeRotation = true;  // it turns only as it is told
}

glm::vec2 ThirdPersonCharacter::ReadInput() const {
    if (inputHeld) return {0, 0};
    return Actions::Vector(walkAction);
}

void ThirdPersonCharacter::FixedUpdate() {
    input_ = ReadInput();
    const Transform* view = cameraObject ? &cameraObject->transform() : nullptr;
    const glm::vec3 forward = view ? Flat(view->Forward(), {0, 0, 1}) : glm::vec3(0, 0, 1);
    const glm::vec3 right = view ? Flat(view->Right(), {1, 0, 0}) : glm::vec3(1, 0, 0);
    direction_ = forward * input_.y + right * input_.x;
    moving_ = glm::length(direction_) > kMoving;

    const glm::vec3 feet = transform().Position();
    // The ray starts 0.1 m above the feet, so with the default 0.15 it is 0.25 m long and ends
    // 0.15 m below them.
    grounded_ = Physics::Raycast(feet + glm::vec3(0, 0.1f, 0), {0, -1, 0}, 0.1f + groundCheckDistance, &gameObject());

    Rigidbody* rb = gameObject().GetComponent<Rigidbody>();
    if (!rb) return;
    const glm::vec3 go = moving_ ? direction_ * moveSpeed : glm::vec3(0);
    // The vertical speed is carried over, so walking does not cancel a fall.
    rb->SetVelocity({go.x, rb->velocity().y, go.z});
    if (moving_) {
        // Turn towards the way it goes, at most turnSpeed.
        const float want = std::atan2(direction_.x, direction_.z);
        const glm::vec3 f = transform().Forward();
        const float have = std::atan2(f.x, f.z);
        // The remainder lies within half a turn either way: from -170 to 170 degrees the
        // difference of 340 becomes -20, the short way round.
        float delta = std::remainder(want - have, 2.0f * glm::pi<float>());
        const float step = glm::radians(turnSpeed) * Time::DeltaTime();
        delta = std::clamp(delta, -step, step);
        transform().SetRotation(glm::angleAxis(have + delta, glm::vec3(0, 1, 0)));
    }
}

void ThirdPersonCharacter::Update() { UpdateAnimator(); }

void ThirdPersonCharacter::OnDisable() {
    input_ = glm::vec2(0);
    direction_ = glm::vec3(0);
    moving_ = false;
    if (auto* rb = gameObject().GetComponent<Rigidbody>(); rb && !gameObject().IsDestroyed())
        rb->SetVelocity({0, rb->velocity().y, 0});
    UpdateAnimator();
}

void ThirdPersonCharacter::UpdateAnimator() {
    Animator* animator = gameObject().GetComponentInChildren<Animator>();
    if (!animator) return;
    const int state = moving_ ? 1 : 0;
    // The Animator's own flag is compared too, so a Walk value that differs from moving_ is set
    // again even when the state told last is the same.
    if (state == animatorState_ && animator->GetBool("Walk") == moving_) return;
    animator->SetBool("Walk", moving_);
    animator->SetBool("Idle", !moving_);
    animatorState_ = state;
}

}  // namespace engine
