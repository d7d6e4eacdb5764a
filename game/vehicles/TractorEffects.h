#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/field/WorkEffects.h"

// A garage tractor's work effects: the dust its harvest implement raises while it is in the
// crop's area. The tractor in play publishes itself when it starts, as the draught cart does.
class TractorEffects : public WorkEffects {
    TW_COMPONENT(TractorEffects)

public:
    engine::Ref<engine::GameObject> machineDustParticles;  // harvesting dust, hidden until work starts

    void Start() override;
    void StartWork(int job) override;
    void StopWork(int job) override;
};
