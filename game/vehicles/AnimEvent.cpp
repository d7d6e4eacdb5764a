/*
 * Throws seeds for the farmer's animation: each event copies the seed template and puts the copy
 * at the hand point, provided the seeding flag is set.
 */
#include "game/vehicles/AnimEvent.h"

#include "engine/core/FieldCheck.h"
#include "game/vehicles/BullAnimController.h"

const engine::MethodTable AnimEvent::methods{TW_METHOD(AnimEvent, InstatntiateParticles)};

std::vector<engine::FieldProblem> AnimEvent::Missing() const {
    return engine::FieldCheck().Set(seeds, "seeds").Set(insidePlayerPOS, "insidePlayerPOS").Problems();
}

void AnimEvent::InstatntiateParticles() {
    if (!BullAnimController::instance->seedingFlag) return;
    const engine::GameObject& original = *seeds;
    // The copy becomes a child of this object and starts at the template's place; the lines below
    // then move it to the hand. The template itself is not changed.
    engine::GameObject* copy = engine::GameObject::Instantiate(original, original.transform().Position(),
                                                               original.transform().Rotation(), &gameObject());
    const engine::Transform& hand = insidePlayerPOS->transform();
    copy->transform().SetPosition(hand.Position());
    copy->transform().SetEulerAngles(hand.EulerAngles());
    // The template may be kept hidden in the scene; a thrown seed is always seen.
    copy->SetActive(true);
}
