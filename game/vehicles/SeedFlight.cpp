/*
 * Computes the seed's position from the total time since Start, not step by step, so the frame
 * rate does not bend the arc.
 */
#include "game/vehicles/SeedFlight.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

void SeedFlight::Start() {
    start_ = transform().Position();
    glm::vec3 level = transform().Forward();
    level.y = 0;
    // A throw straight up or down has no level direction to normalize, so world z is used.
    heading_ = glm::dot(level, level) > 1e-8f ? glm::normalize(level) : glm::vec3(0, 0, 1);
    flown_ = 0;
}

glm::vec3 SeedFlight::PointAt(const float t) const {
    glm::vec3 p = start_ + heading_ * (speed * t);
    p.y = start_.y + lift * t - 0.5f * gravity * t * t;
    if (p.y <= groundY && t > 0) {
        // Rest where the arc meets the ground.
        const float a = 0.5f * gravity, b = -lift, c = groundY - start_.y;
        // With the defaults and a start 1 unit up, this is 4 + 19.62 = 23.62, giving a landing
        // after about 0.7 s, 2.1 units ahead.
        const float disc = b * b - 4 * a * c;
        const float landing = gravity > 0 && disc >= 0 ? (-b + std::sqrt(disc)) / (2 * a) : t;
        p = start_ + heading_ * (speed * landing);
        p.y = groundY;
    }
    return p;
}

void SeedFlight::Update() {
    flown_ += engine::Time::DeltaTime();
    transform().SetPosition(PointAt(flown_));
}
