#pragma once
// What a collider and a rigid body keep while they are in a physics world (module-internal).
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionShapes/btCollisionShape.h>
#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>
#include <LinearMath/btDefaultMotionState.h>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

class PhysicsWorld;

struct Collider::State {
    PhysicsWorld* world = nullptr;
    size_t slot = 0;  // its place in the world's list, so leaving costs no search
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object;  // its own object when static or a trigger; else null
    Rigidbody* body = nullptr;                  // the body it moves with (as a part, or carried trigger)
    int childIndex = -1;                        // its index in the body's compound shape
    bool trigger = false;                       // isTrigger as built
    glm::vec4 settings{0};                      // shape settings as built
    glm::vec3 scale{1};
    glm::vec3 center{0};
    float friction = 0, bounciness = 0;
    // Pose as last placed: world pose for its own object, pose relative to the body for a part.
    glm::vec3 position{0};
    glm::quat rotation{1, 0, 0, 0};
};

struct Rigidbody::State {
    PhysicsWorld* world = nullptr;
    size_t slot = 0;  // its place in the world's list, so leaving costs no search
    std::unique_ptr<btDefaultMotionState> motion;
    std::unique_ptr<btCollisionShape> shape;  // the compound of its parts, or a placeholder
    std::unique_ptr<btRigidBody> body;
    std::vector<Collider*> parts;  // compound child i is parts[i]
    glm::vec3 position{0};         // pose as last placed or written back
    glm::quat rotation{1, 0, 0, 0};
    bool hasMovePosition = false, hasMoveRotation = false;
    glm::vec3 movePosition{0};
    glm::quat moveRotation{1, 0, 0, 0};
    // Settings as applied, to notice edits.
    float mass = -1, drag = -1, angularDrag = -1;
    bool useGravity = true, freezeRotation = false, canSleep = true;
};

}  // namespace engine
