/*
 * Each frame, works out the angle between the view's heading and the goal, and writes it to the
 * HUD as a dot position and a distance. LateUpdate picks the player and the goal, then passes
 * their positions through Bearing and DotAt. If either is absent, or a HUD reference is unset, the
 * last reading stays.
 */
#include "game/compass/FarmRadar.h"

#include <cmath>
#include <string>

#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/field/DirectionArrow.h"

float FarmRadar::Bearing(glm::vec3 from, glm::vec3 forward, glm::vec3 target) {
    // With x first, the angle is 0 along +z and grows towards +x, which makes it clockwise seen
    // from above.
    const float heading = std::atan2(forward.x, forward.z);
    const float towards = std::atan2(target.x - from.x, target.z - from.z);
    // The difference can leave the half turn range: heading 170 and target at -170 give -340,
    // wrapped to 20.
    float degrees = glm::degrees(towards - heading);
    while (degrees > 180) degrees -= 360;
    while (degrees < -180) degrees += 360;
    return degrees;
}

glm::vec2 FarmRadar::DotAt(float bearing) const {
    const float a = glm::radians(bearing);
    // At radius 46, bearing 0 gives (0, -46), the top, and 90 gives (46, 0), the right.
    return {std::sin(a) * radius, -std::cos(a) * radius};  // canvas y points down
}

engine::GameObject* FarmRadar::Goal() const {
    for (const auto& w : waypoints)
        if (engine::GameObject* o = w.Get(); o && o->activeInHierarchy()) return o;
    const engine::GameObject* aim = arrow.Get();
    const DirectionArrow* guide = aim ? aim->GetComponent<DirectionArrow>() : nullptr;
    return guide ? guide->Lead() : nullptr;
}

engine::GameObject* FarmRadar::Player() const {
    for (const auto& c : candidates)
        if (engine::GameObject* o = c.Get(); o && o->activeInHierarchy()) return o;
    return nullptr;
}

void FarmRadar::LateUpdate() {
    const engine::GameObject* player = Player();
    const engine::GameObject* target = Goal();
    if (!player || !target || !dot || !distance) return;
    const glm::vec3 at = player->transform().Position();
    const glm::vec3 goal = target->transform().Position();
    // Up on the compass is up on the screen: the way the camera looks, else the way the player faces.
    const engine::Camera* view = engine::Camera::main();
    const glm::vec3 heading = view ? view->transform().Forward() : player->transform().Forward();
    dot->anchoredPosition = DotAt(Bearing(at, heading, goal));
    // Height is left out, so a slope does not lengthen the distance.
    const float metres = glm::length(glm::vec2(goal.x - at.x, goal.z - at.z));
    distance->text = std::to_string(static_cast<int>(metres + 0.5f)) + " m";
}
