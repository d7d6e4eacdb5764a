/*
 * Turns a bearing, yaw_, into a place behind and above the target and eases the object towards it.
 * Awake takes the bearing from the target's heading; LateUpdate then changes it by the orbit
 * input, and both use Place and SnapToTarget. Without a target the object stays where it is.
 */
#include "engine/character/ThirdPersonCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/input/Actions.h"

namespace engine {

void ThirdPersonCamera::Awake() {
    if (const GameObject* t = target.Get()) {
        const glm::vec3 f = t->transform().Forward();
        yaw_ = glm::degrees(std::atan2(f.x, f.z));
    }
    SnapToTarget();
}

glm::vec3 ThirdPersonCamera::Place(const GameObject& t) const {
    const float a = glm::radians(yaw_);
    const glm::vec3 back(-std::sin(a), 0, -std::cos(a));
    return t.transform().Position() + back * distance + glm::vec3(0, height, 0);
}

void ThirdPersonCamera::SnapToTarget() {
    const GameObject* t = target.Get();
    if (!t) return;
    transform().SetPosition(Place(*t));
    transform().LookAt(t->transform().Position() + glm::vec3(0, lookHeight, 0));
}

void ThirdPersonCamera::LateUpdate() {
    const GameObject* t = target.Get();
    if (!t) return;
    yaw_ += Actions::Value(orbitAction) * orbitSpeed * Time::DeltaTime();
    const glm::vec3 place = Place(*t);
    const glm::vec3 at = transform().Position();
    if (glm::length(place - at) > maxLag) {
        SnapToTarget();
        return;
    }
    // The exponential keeps the approach even across frame rates: at sharpness 8 a frame of 1/60 s
    // closes about 12% of the gap.
    transform().SetPosition(at + (place - at) * (1.0f - std::exp(-followSharpness * Time::DeltaTime())));
    transform().LookAt(t->transform().Position() + glm::vec3(0, lookHeight, 0));
}

}  // namespace engine
