#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

// On the farmer: throws a copy of the seed whenever the throwing animation fires its event.
class AnimEvent : public engine::Behaviour {
    TW_COMPONENT(AnimEvent)
    TW_METHODS

public:
    engine::Ref<engine::GameObject> seeds;            // the thrown-seed object that is copied
    engine::Ref<engine::GameObject> insidePlayerPOS;  // the point on the farmer where a copy starts

    std::vector<engine::FieldProblem> Missing() const override;
    // The throwing animation's event: a seed copy only while the cart is in the crop area.
    void InstatntiateParticles();
};
