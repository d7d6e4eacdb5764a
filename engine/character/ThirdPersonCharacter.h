#pragma once
#include <glm/glm.hpp>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {

// A person on foot, seen from behind: a capsule on a dynamic body that cannot tip over. It walks
// relative to the camera's view by the walk action (x to the right, y forwards),
// collides with the world and enters triggers, and tells its Animator (on it or below it)
// "Walk" while moving and "Idle" while standing.
class ThirdPersonCharacter : public Behaviour {
    TW_COMPONENT(ThirdPersonCharacter)
public:
    // The name of the person's object, which game code compares against.
    static constexpr const char* kObjectName = "ThirdPersonController";

    std::string walkAction = "walk";
    bool inputHeld = false;        // reads no input: the game wants him to stand
    float moveSpeed = 3.0f;        // m/s running freely
    float turnSpeed = 720;         // degrees per second turning to face the way it goes
    Ref<GameObject> cameraObject;  // movement follows this object's view; world axes when unset
    float radius = 0.3f;           // of the capsule it adds when the object has none
    float height = 1.8f;
    float mass = 70;                    // of the body it adds when the object has none
    float groundCheckDistance = 0.15f;  // m below the feet that still counts as standing on ground

    // Adds the capsule and body when missing; the feet are at the object's origin.
    void Awake() override;
    void FixedUpdate() override;
    void Update() override;
    void OnDisable() override;

    // The stick or keys as read in the last fixed step: x to the right, y forwards, length <= 1.
    glm::vec2 MoveInput() const { return input_; }
    // The world direction it was asked to go in, length <= 1.
    glm::vec3 MoveDirection() const { return direction_; }
    bool IsMoving() const { return moving_; }
    bool IsGrounded() const { return grounded_; }

private:
    glm::vec2 ReadInput() const;
    void UpdateAnimator();

    glm::vec2 input_{0};
    glm::vec3 direction_{0};
    bool moving_ = false;
    bool grounded_ = false;
    int animatorState_ = -1;  // the moving flag last told to the animator (-1: not yet)
};

}  // namespace engine
