#pragma once
#include "engine/core/Component.h"

// Starts the mediation in the on-demand mode: at its start, with the internet reachable, it
// initialises the facade and preloads ads. It acts once; the splash activates it only after
// the player's consent choice has been applied.
class OrvaneAds : public engine::Behaviour {
    TW_COMPONENT(OrvaneAds)

public:
    void Start() override;
};
