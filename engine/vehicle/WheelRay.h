#pragma once
#include <LinearMath/btVector3.h>

class btCollisionObject;
class btCollisionWorld;

namespace engine {

// Where a wheel's ray meets the ground.
struct WheelHit {
    btVector3 point{0, 0, 0};
    btVector3 normal{0, 1, 0};
    float fraction = 1;  // along the ray, 0..1
};

// Casts a wheel's ray: solid colliders of any kind count, never the vehicle's own body or triggers.
bool CastWheelRay(const btCollisionWorld& world, const btVector3& from, const btVector3& to,
                  const btCollisionObject& chassis, WheelHit& hit);

}  // namespace engine
