#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"

// On the thrown seed: flies a short arc ahead of where it was thrown and comes to rest on the
// ground, so the seed's trigger lands on the patch in front of the farmer.
class SeedFlight : public engine::Behaviour {
    TW_COMPONENT(SeedFlight)

public:
    float speed = 3.0f;     // forward speed, units per second of game time
    float lift = 2.0f;      // upward speed at the throw, units per second
    float gravity = 9.81f;  // downward acceleration, units per second squared
    float groundY = 0.0f;   // world height where the seed comes to rest

    // Takes the throw's start point and heading (its forward axis, kept level).
    void Start() override;
    // Moves along the arc by the time since the throw.
    void Update() override;

    // The point on the arc after t seconds from a start point along a level heading.
    glm::vec3 PointAt(float t) const;

private:
    glm::vec3 start_{0};
    glm::vec3 heading_{0, 0, 1};
    float flown_ = 0;
};
