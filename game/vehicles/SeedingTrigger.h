#pragma once
#include "engine/core/Component.h"

// The trigger at the field on a seeding level: the cart arriving starts the sowing, once.
class SeedingTrigger : public engine::Behaviour {
    TW_COMPONENT(SeedingTrigger)

public:
    // Only the vehicle's body pieces count; the trigger then hides itself.
    void OnTriggerEnter(engine::Collider& other) override;
};
