#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/physics/RaycastHit.h"

namespace engine {

class GameObject;

// Whether a query reports trigger colliders.
enum class QueryTriggers { Ignore, Collide };

// Queries and helpers on the current physics world.
class Physics {
public:
    // Rays longer than this are cut here: Bullet needs two finite end points.
    static constexpr float kMaxRayDistance = 10000.0f;

    // The closest collider along the ray within maxDistance, skipping the colliders of `ignore`
    // and its children (the caster itself). False when nothing is hit or there is no world.
    static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit,
                        float maxDistance = kMaxRayDistance, const GameObject* ignore = nullptr,
                        QueryTriggers triggers = QueryTriggers::Ignore);
    static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance = kMaxRayDistance,
                        const GameObject* ignore = nullptr);

    // Moves an object, and every body and collider on it and below it, at once; bodies stop.
    static void Teleport(GameObject& object, const glm::vec3& position);
    static void Teleport(GameObject& object, const glm::vec3& position, const glm::quat& rotation);

    static glm::vec3 Gravity();
    static void SetGravity(const glm::vec3& gravity);
};

}  // namespace engine
