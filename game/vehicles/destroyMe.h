#pragma once
#include "engine/core/Component.h"

// Removes its object, children included, once it has lived `destryAfter` seconds of game time.
class destroyMe : public engine::Behaviour {
    TW_COMPONENT(destroyMe)

public:
    float timer = 0;        // seconds of game time since the object started
    float destryAfter = 5;  // lifetime in seconds

    // Counts the frame's game time and destroys the object when the lifetime is used up.
    void Update() override;
};
