/*
 * Reaches the other side's object and transform through collider, throwing NullReferenceError when
 * that is null, as in a default-built Collision.
 */
#include "engine/physics/Collision.h"

#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

namespace engine {

GameObject& Collision::gameObject() const {
    if (!collider) throw NullReferenceError("a collision without a collider");
    return collider->gameObject();
}

Transform& Collision::transform() const { return gameObject().transform(); }

}  // namespace engine
