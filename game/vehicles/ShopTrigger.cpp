/*
 * Starts the shop visit when a vehicle body piece enters, then deactivates its own object.
 */
#include "game/vehicles/ShopTrigger.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/vehicles/SeedingLevels.h"

// Exact, case-sensitive match: "cart(Clone)" passes, "cart" does not.
bool ShopTrigger::IsVehicleBody(const std::string_view objectName) {
    return objectName == "Body(Clone)" || objectName == "cart(Clone)";
}

void ShopTrigger::OnTriggerEnter(engine::Collider& other) {
    if (!IsVehicleBody(other.gameObject().name)) return;
    SeedingLevels::instance->ShopFunction();
    gameObject().SetActive(false);
}
