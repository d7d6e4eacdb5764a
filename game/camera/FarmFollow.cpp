/*
 * Places its object above the first active candidate, or leaves it in place when none is active.
 */
#include "game/camera/FarmFollow.h"

#include <cmath>

#include "engine/core/Time.h"

engine::GameObject* FarmFollow::Followed() const {
    for (const auto& c : candidates)
        if (engine::GameObject* o = c.Get(); o && o->activeInHierarchy()) return o;
    return nullptr;
}

void FarmFollow::LateUpdate() {
    const engine::GameObject* target = Followed();
    if (!target) return;
    // With bob at 0.15 and offset at 4.5, the height swings between 4.35 and 4.65.
    const float lift = bob * static_cast<float>(std::sin(engine::Time::GameTime() * 3.0));
    transform().SetPosition(target->transform().Position() + offset + glm::vec3(0, lift, 0));
}
