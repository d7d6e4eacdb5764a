/*
 * Shows the board button while the farmer is inside the door trigger and, on seeding levels where
 * the guide is still wanted, the guide's step as well.
 */
#include "game/vehicles/DoorTrigger.h"

#include "engine/character/ThirdPersonCharacter.h"
#include "engine/core/Configured.h"
#include "engine/core/FieldCheck.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Text.h"
#include "game/level/UIScript.h"
#include "game/vehicles/SeedingLevels.h"

namespace {
// Matches by object name, so a collider on a differently named child does not count.
bool IsFarmer(const engine::Collider& body) {
    return body.gameObject().name == engine::ThirdPersonCharacter::kObjectName;
}
}  // namespace

std::vector<engine::FieldProblem> DoorTrigger::Missing() const {
    return engine::FieldCheck().Set(doorBtn, "doorBtn").Problems();
}

void DoorTrigger::OnTriggerEnter(engine::Collider& other) {
    if (!IsFarmer(other)) return;
    doorBtn->SetActive(true);
    // Tested after the button is shown, so the button appears with or without the guide.
    if (!SeedingLevels::GuideWanted()) return;
    UIScript::instance->ShowGuide2Step();
}

void DoorTrigger::OnTriggerExit(engine::Collider& other) {
    if (IsFarmer(other)) doorBtn->SetActive(false);
}
