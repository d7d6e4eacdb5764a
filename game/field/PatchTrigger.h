#pragma once
#include "engine/core/Component.h"

// One patch of a field: counts itself done, once, when a working implement enters it.
class PatchTrigger : public engine::Behaviour {
    TW_COMPONENT(PatchTrigger)

public:
    // The patch's trigger, its worked look and its two halves with their scale tweens.
    std::vector<engine::FieldProblem> Missing() const override;
    // Reacts to the entering collider's tag: "Plougher", "Seeder", "Sprayer", "Harvester".
    void OnTriggerEnter(engine::Collider& other) override;
};
