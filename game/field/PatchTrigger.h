#pragma once
#include "engine/core/Component.h"

// One patch of a field: counts itself done, once, when a working implement enters it.
class PatchTrigger : public engine::Behaviour {
    TW_COMPONENT(PatchTrigger)

public:
    // Reacts to the entering collider's tag: "Plougher", "Seeder", "Sprayer", "Harvester".
    void OnTriggerEnter(engine::Collider& other) override;
};
