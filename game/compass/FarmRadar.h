#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {
class RectTransform;
class Text;
}  // namespace engine

// A compass on the HUD: a dot on a ring shows which way what the guidance arrow leads to
// lies from the view (up is straight into the screen), with the distance in metres beneath,
// so the way to the field, the next patch, a bundle, the shop or the storage point never
// gets lost behind the camera. While a waypoint is showing (the cart's door, the seed shop,
// the sowing spot) it points there first.
class FarmRadar : public engine::Behaviour {
    TW_COMPONENT(FarmRadar)

public:
    engine::Ref<engine::GameObject> arrow;  // the object carrying the DirectionArrow
    std::vector<engine::Ref<engine::GameObject>>
        waypoints;  // steps before the arrow's target: the first active one wins
    std::vector<engine::Ref<engine::GameObject>> candidates;  // the player: the first active one
    engine::Ref<engine::RectTransform> dot;                   // moved round the ring
    engine::Ref<engine::Text> distance;                       // "42 m"
    float radius = 46;                                        // of the ring, canvas units

    void LateUpdate() override;
    // What the compass points at now: the first active waypoint, else what the arrow leads to.
    engine::GameObject* Goal() const;
    // The player: the first active candidate, or null.
    engine::GameObject* Player() const;

    // Where the dot sits for a target at that bearing from the heading (degrees, clockwise).
    glm::vec2 DotAt(float bearing) const;
    // The bearing of a target from a position and heading (world, degrees, clockwise, -180..180).
    static float Bearing(glm::vec3 from, glm::vec3 forward, glm::vec3 target);
};
