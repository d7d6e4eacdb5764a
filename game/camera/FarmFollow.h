#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

// Keeps its object hovering over whichever of its candidates is active (the farmer on foot,
// else the vehicle), so a marker such as the guidance arrow stays in the player's view.
class FarmFollow : public engine::Behaviour {
    TW_COMPONENT(FarmFollow)

public:
    std::vector<engine::Ref<engine::GameObject>> candidates;  // in order of preference
    glm::vec3 offset{0, 4.5f, 0};                             // world offset above the one followed
    float bob = 0.15f;                                        // metres of gentle up and down

    // Moves after the cameras' targets have moved, so the mark never lags a frame behind.
    void LateUpdate() override;

    // The first active candidate, or null.
    engine::GameObject* Followed() const;
};
