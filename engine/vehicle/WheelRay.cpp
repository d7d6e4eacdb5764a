/*
 * Casts one wheel's ray through a Bullet world and reports the closest solid hit. Ray filters the
 * candidates during the cast, and CastWheelRay copies its result into the caller's WheelHit.
 */
#include "engine/vehicle/WheelRay.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletDynamicsCommon.h>

namespace engine {
namespace {
struct Ray : btCollisionWorld::ClosestRayResultCallback {
    Ray(const btVector3& from, const btVector3& to, const btCollisionObject& chassis)
        : ClosestRayResultCallback(from, to), chassis_(chassis) {}
    // Replaces the base class's test of collision groups and masks, so those do not limit what a
    // wheel can stand on.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return object != &chassis_ && object->hasContactResponse();
    }
    const btCollisionObject& chassis_;
};
}  // namespace

bool CastWheelRay(const btCollisionWorld& world, const btVector3& from, const btVector3& to,
                  const btCollisionObject& chassis, WheelHit& hit) {
    Ray ray(from, to, chassis);
    // The default sub-simplex cast is centimetres off on large boxes, which shakes the springs.
    ray.m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    world.rayTest(from, to, ray);
    // On a miss, hit keeps whatever the caller had in it.
    if (!ray.hasHit()) return false;
    hit.point = ray.m_hitPointWorld;
    hit.normal = ray.m_hitNormalWorld.normalized();
    // A share of the ray's length: 0.5 on a 0.7 m ray means ground 0.35 m from its start.
    hit.fraction = ray.m_closestHitFraction;
    return true;
}

}  // namespace engine
