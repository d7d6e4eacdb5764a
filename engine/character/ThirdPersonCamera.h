#pragma once
#include <string>
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {

// Follows a person from behind and above at a set distance, orbiting round it by the orbit
// action (-1 left .. 1 right). It only moves its own object (which carries the Camera).
class ThirdPersonCamera : public Behaviour {
    TW_COMPONENT(ThirdPersonCamera)
public:
    Ref<GameObject> target;  // the person followed
    std::string orbitAction = "orbit";
    float distance = 4.5f;      // m behind the target
    float height = 2.0f;        // m above its feet
    float lookHeight = 1.4f;    // m above its feet to look at
    float followSharpness = 8;  // 1/s: how fast the camera closes in on its place
    float orbitSpeed = 120;     // degrees per second at full stick
    float maxLag = 15;          // m: further off than this the camera jumps to its place

    // Starts behind the target, facing the way it faces.
    void Awake() override;
    void LateUpdate() override;

    // The camera's bearing round the target in degrees (0: looking along +Z).
    float Yaw() const { return yaw_; }
    void SetYaw(float degrees) { yaw_ = degrees; }
    // Puts the camera at its place at once.
    void SnapToTarget();

private:
    glm::vec3 Place(const GameObject& t) const;
    float yaw_ = 0;
};

}  // namespace engine
