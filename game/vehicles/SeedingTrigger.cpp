/*
 * Turns the cart's arrival at the field into one StartSeeding call, sharing ShopTrigger's name
 * test, then deactivates its own object.
 */
#include "game/vehicles/SeedingTrigger.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/vehicles/SeedingLevels.h"
#include "game/vehicles/ShopTrigger.h"

void SeedingTrigger::OnTriggerEnter(engine::Collider& other) {
    if (!ShopTrigger::IsVehicleBody(other.gameObject().name)) return;
    SeedingLevels::instance->StartSeeding();
    gameObject().SetActive(false);
}
