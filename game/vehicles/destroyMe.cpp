/*
 * Adds up frame time and destroys its own object once the lifetime is reached.
 */
#include "game/vehicles/destroyMe.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

void destroyMe::Update() {
    timer += engine::Time::DeltaTime();
    if (timer >= destryAfter) engine::GameObject::Destroy(&gameObject());
}
