/*
 * Casts rays and applies teleports and gravity through the current PhysicsWorld, keeping no state
 * of its own. A cast hands Bullet a callback that turns each reported object back into a Collider,
 * drops the unwanted ones and lets the base class keep the nearest; the winner fills a RaycastHit.
 * Without a world a cast misses, a teleport only moves the transform and setting gravity does
 * nothing.
 */
#include "engine/physics/Physics.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {
bool Under(const GameObject& o, const GameObject& root) { return &o == &root || o.transform().IsChildOf(root); }

// The closest hit, seen per collider so the caster and (optionally) triggers are skipped.
struct FilteredClosest : btCollisionWorld::ClosestRayResultCallback {
    FilteredClosest(const btVector3& from, const btVector3& to, const GameObject* ignore, bool triggers)
        : ClosestRayResultCallback(from, to), ignore_(ignore), triggers_(triggers) {}

    // Replaces Bullet's own test, so collision groups and masks play no part in a ray; a trigger
    // is told apart by having no contact response.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return triggers_ || object->hasContactResponse();
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        Collider* c = PhysicsWorld::ColliderOf(r.m_collisionObject, child);
        // Returning the fraction unchanged leaves the ray at its present length, so things behind
        // a skipped collider are still found. A body with no parts also ends here, as ColliderOf
        // gives null for it.
        if (!c || (ignore_ && Under(c->gameObject(), *ignore_))) return m_closestHitFraction;
        collider = c;
        return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
    }
    Collider* collider = nullptr;

private:
    const GameObject* ignore_;
    bool triggers_;
};
}  // namespace

Rigidbody* RaycastHit::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }
GameObject& RaycastHit::gameObject() const {
    if (!collider) throw NullReferenceError("a ray hit without a collider");
    return collider->gameObject();
}
Transform& RaycastHit::transform() const { return gameObject().transform(); }

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit, float maxDistance,
                      const GameObject* ignore, QueryTriggers triggers) {
    PhysicsWorld* world = PhysicsWorld::Current();
    const float length = glm::length(direction);
    // Written as !(maxDistance > 0) so that NaN is refused along with zero and negatives; an
    // infinite distance passes and is cut below.
    if (!world || length < 1e-6f || !(maxDistance > 0)) return false;
    const float distance = std::min(maxDistance, kMaxRayDistance);
    // Only the heading of direction counts: (0, 0, 2) with maxDistance 5 ends 5 units away, not
    // 10.
    const glm::vec3 dir = direction / length;
    const btVector3 from = ToBt(origin), to = ToBt(origin + dir * distance);
    FilteredClosest cb(from, to, ignore, triggers == QueryTriggers::Collide);
    // The default sub-simplex cast is centimetres off on large boxes such as a field's ground.
    cb.m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    world->Dynamics().rayTest(from, to, cb);
    if (!cb.hasHit() || !cb.collider) return false;
    hit.point = ToGlm(cb.m_hitPointWorld);
    hit.normal = glm::normalize(ToGlm(cb.m_hitNormalWorld));
    // The fraction runs from 0 at the origin to 1 at the end point: 0.25 on a 40 unit ray is 10
    // units.
    hit.distance = cb.m_closestHitFraction * distance;
    hit.collider = cb.collider;
    return true;
}

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                      const GameObject* ignore) {
    RaycastHit hit;
    return Raycast(origin, direction, hit, maxDistance, ignore);
}

void Physics::Teleport(GameObject& object, const glm::vec3& position) {
    Teleport(object, position, object.transform().Rotation());
}

void Physics::Teleport(GameObject& object, const glm::vec3& position, const glm::quat& rotation) {
    object.transform().SetPosition(position);
    object.transform().SetRotation(rotation);
    // Comes after both setters, because the world reads the new pose from the transform.
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->SyncTeleported(object);
}

glm::vec3 Physics::Gravity() {
    PhysicsWorld* world = PhysicsWorld::Current();
    return world ? world->Gravity() : glm::vec3(0, -9.81f, 0);
}

void Physics::SetGravity(const glm::vec3& gravity) {
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->SetGravity(gravity);
}

}  // namespace engine
