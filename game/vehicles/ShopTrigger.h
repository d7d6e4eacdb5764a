#pragma once
#include <string_view>

#include "engine/core/Component.h"

// The trigger at the seed shop: the cart arriving starts the shop visit, once.
class ShopTrigger : public engine::Behaviour {
    TW_COMPONENT(ShopTrigger)

public:
    // Only the vehicle's body pieces count; the trigger then hides itself.
    void OnTriggerEnter(engine::Collider& other) override;

    // Whether a body of that object name is one of the vehicle's body pieces.
    static bool IsVehicleBody(std::string_view objectName);
};
