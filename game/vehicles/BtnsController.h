#pragma once
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

// The raise/lower panel of the harvest implement: swaps its two buttons, moves the implement
// down or up and switches its work particles with it.
class BtnsController : public engine::Behaviour {
    TW_COMPONENT(BtnsController)
    TW_METHODS

public:
    engine::Ref<engine::GameObject> btnUp;                  // the raise button, hidden at first
    engine::Ref<engine::GameObject> btnDown;                // the lower button, shown at first
    bool machineDownStatus = false;                         // the implement is lowered
    std::vector<engine::Ref<engine::GameObject>> machines;  // per vehicle number: its mounted implement
    float lowerBy = 0.3f;                                   // how far the implement drops when lowered, local units

    // Both buttons and every vehicle's implement.
    std::vector<engine::FieldProblem> Missing() const override;
    // Bound to both buttons: lowers a raised implement (particles on) or raises a lowered one (particles off).
    void MachineUpDown();
    // Shows the selected vehicle's implement particles (children 0-2, or 0-7 for a sprayer).
    void EnableParticles();
    // Hides them again.
    void DisableParticles();

private:
    void SetParticles(bool on);
    void MoveImplement(bool down);
    std::optional<glm::vec3> raisedAt_;  // the implement's local position while raised
};
