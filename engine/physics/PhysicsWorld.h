#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Subsystem.h"

class btCollisionObject;
class btDiscreteDynamicsWorld;

namespace engine {

class Collider;
class ContactTracker;
class GameObject;
class Rigidbody;

// The Bullet world, stepped by exactly one fixed step per engine fixed step. It keeps bodies and
// transforms in step and sends trigger and contact notifications after each step. One exists
// at a time; colliders and bodies join the current one when they are enabled.
class PhysicsWorld : public Subsystem {
public:
    FramePhase Phase() const override { return FramePhase::Physics; }
    // Told at the start of every step, after bodies took their transforms and before Bullet
    // moves them: controllers push their bodies with forces here (vehicle wheels).
    class StepListener {
    public:
        virtual ~StepListener() = default;
        virtual void BeforeStep(float seconds) = 0;
    };

    // Becomes the current world and adopts the colliders and bodies that are already enabled;
    // it steps once added to the engine's frame.
    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The current world, or null.
    static PhysicsWorld* Current();

    // Pushes transforms to bodies, steps Bullet by Time::kFixedDeltaTime, writes dynamic bodies
    // back and sends the notifications.
    void FixedStep() override;

    glm::vec3 Gravity() const;
    void SetGravity(const glm::vec3& gravity);
    // The Bullet world, for controllers and queries built on it.
    btDiscreteDynamicsWorld& Dynamics();

    // Listeners are told in the order they were added; adding one twice adds it once.
    void AddStepListener(StepListener& listener);
    void RemoveStepListener(StepListener& listener);

    // Moves bodies and colliders of the object and its children to its current transform at
    // once, with bodies at rest.
    void SyncTeleported(GameObject& object);

    size_t ColliderCount() const { return colliders_.size(); }
    size_t BodyCount() const { return bodies_.size(); }
    // Pairs of colliders touching after the last step.
    size_t TouchingPairCount() const;
    // The solid colliders touching each other after the last step, as pairs.
    std::vector<std::pair<Collider*, Collider*>> TouchingSolids() const;
    // Bullet's pools, sized to a farm level (see PhysicsWorld.cpp), and the most of each in use
    // after a step (contact manifolds counted past the pool's end too).
    static constexpr int kManifoldPoolSize = 128;
    static constexpr int kAlgorithmPoolSize = 256;
    size_t PeakManifolds() const { return peakManifolds_; }
    size_t PeakPooledAlgorithms() const { return peakAlgorithms_; }
    // Changes with every new world, so holders of Bullet objects can tell theirs is gone.
    uint64_t Serial() const { return serial_; }

    // The collider behind a Bullet object (a compound child by index), or null.
    static Collider* ColliderOf(const btCollisionObject* object, int childIndex);

private:
    friend class Collider;
    friend class Rigidbody;
    struct Bullet;

    void Add(Collider& c);
    void Remove(Collider& c);
    void Add(Rigidbody& rb);
    void Remove(Rigidbody& rb);
    void SwitchKinematic(Rigidbody& rb);

    Rigidbody* BodyFor(const GameObject& o) const;
    void BuildOwnObject(Collider& c);
    void Rebuild(Rigidbody& rb);
    void ApplyMass(Rigidbody& rb);
    void AddToWorld(Rigidbody& rb);
    void PlaceBody(Rigidbody& rb, const glm::vec3& position, const glm::quat& rotation);
    void SyncBeforeStep();
    void WriteBackAfterStep();
    bool PartsChanged(const Rigidbody& rb) const;
    void AdoptExisting();

    std::unique_ptr<Bullet> bt_;
    std::unique_ptr<ContactTracker> contacts_;
    std::vector<Collider*> colliders_;  // registered; a leaver's place goes to the last one
    std::vector<Rigidbody*> bodies_;
    std::vector<StepListener*> listeners_;
    uint64_t serial_;
    size_t peakManifolds_ = 0, peakAlgorithms_ = 0;
};

}  // namespace engine
