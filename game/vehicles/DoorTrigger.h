#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

// The trigger at the vehicle door: offers the board button while the farmer stands in it.
class DoorTrigger : public engine::Behaviour {
    TW_COMPONENT(DoorTrigger)

public:
    engine::Ref<engine::GameObject> doorBtn;  // the board button

    std::vector<engine::FieldProblem> Missing() const override;
    // The farmer walks in: the board button shows, and the seeding guide's current step.
    void OnTriggerEnter(engine::Collider& other) override;
    // The farmer walks out: the board button hides.
    void OnTriggerExit(engine::Collider& other) override;
};
