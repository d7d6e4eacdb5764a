/*
 * Mirrors enabled colliders and rigid bodies into Bullet and carries poses both ways around each
 * step. A solid collider under a body becomes a child of that body's compound shape; a trigger, or
 * a collider with no body above it, gets a collision object of its own. Each State remembers the
 * settings and pose last applied, so a step compares them with the components and rebuilds or
 * moves just what differs. A step then runs in a fixed order: sync, listeners, Bullet, write back,
 * contacts. Joining or leaving re-sorts which body each collider belongs to.
 */
#include "engine/physics/PhysicsWorld.h"

#include <LinearMath/btPoolAllocator.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/CollisionGroups.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/PhysicsState.h"

namespace engine {

namespace cg = collision_groups;

namespace {
PhysicsWorld* current = nullptr;
uint64_t nextSerial = 1;
constexpr float kPositionEpsilon = 1e-5f;
constexpr float kRotationEpsilon = 1e-7f;
// Bullet reads mass 0 as immovable, so a dynamic body's mass is raised to at least this.
constexpr float kMinMass = 1e-3f;

// The absolute dot product is needed because q and -q are the same rotation: their dot is -1, yet
// the pose has not changed.
bool SamePose(const glm::vec3& p, const glm::quat& q, const glm::vec3& p2, const glm::quat& q2) {
    const glm::vec3 d = glm::abs(p - p2);
    return d.x < kPositionEpsilon && d.y < kPositionEpsilon && d.z < kPositionEpsilon &&
           std::abs(glm::dot(q, q2)) > 1 - kRotationEpsilon;
}

// Bullet's damping scales velocity by (1 - d) per second; drag per second maps onto it.
float DampingFor(float dragPerSecond) {
    // Drag 1 gives 1 - e^-1, about 0.63, which leaves 0.37 of the speed after a second. Zero or
    // negative drag gives no damping.
    return std::clamp(1.0f - std::exp(-std::max(dragPerSecond, 0.0f)), 0.0f, 1.0f);
}

// The centre is in the collider's local units, so it is scaled and then rotated: centre (0, 1, 0)
// at scale 2 lies 2 units along the collider's own up axis.
btTransform ColliderWorldTransform(const Collider& c, const glm::vec3& position, const glm::quat& rotation) {
    const glm::vec3 offset = rotation * (c.center * c.transform().LossyScale());
    return ToBt(position + offset, rotation);
}
}  // namespace

// Bullet's pools of contact manifolds and collision algorithms default to 4,096 each, about 4 MB
// written through when the world is made. The whole campaign never has more than 15 manifolds
// and 21 algorithms at once; past a pool's end Bullet allocates from the heap, so a busier scene
// still works.
btDefaultCollisionConstructionInfo PoolSizes() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = PhysicsWorld::kManifoldPoolSize;
    info.m_defaultMaxCollisionAlgorithmPoolSize = PhysicsWorld::kAlgorithmPoolSize;
    return info;
}

// Member order matters: each part takes pointers to those above it, and destruction runs in
// reverse, so the world goes before the solver, broadphase and dispatcher it uses.
struct PhysicsWorld::Bullet {
    btDefaultCollisionConfiguration config{PoolSizes()};
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
};

PhysicsWorld::PhysicsWorld()
    : bt_(std::make_unique<Bullet>()), contacts_(std::make_unique<ContactTracker>()), serial_(nextSerial++) {
    // Thrown before current is touched, so the world already running stays current.
    if (current) throw EngineError("a physics world already exists");
    current = this;
    bt_->world.setGravity(btVector3(0, -9.81f, 0));
    if (Engine::Instance()) AdoptExisting();
}

PhysicsWorld::~PhysicsWorld() {
    // Bodies first: their compounds point at the colliders' shapes.
    for (Rigidbody* rb : bodies_) {
        // Kept on the component, so that Add can give the motion back if the body joins another
        // world.
        rb->velocity_ = ToGlm(rb->state_->body->getLinearVelocity());
        rb->angularVelocity_ = ToGlm(rb->state_->body->getAngularVelocity());
        bt_->world.removeRigidBody(rb->state_->body.get());
        rb->state_.reset();
    }
    for (Collider* c : colliders_) {
        // A part of a body has no object here; it left the world with its body above.
        if (c->state_->object) bt_->world.removeCollisionObject(c->state_->object.get());
        c->state_.reset();
    }
    if (current == this) current = nullptr;
}

PhysicsWorld* PhysicsWorld::Current() { return current; }

glm::vec3 PhysicsWorld::Gravity() const { return ToGlm(bt_->world.getGravity()); }

void PhysicsWorld::SetGravity(const glm::vec3& gravity) {
    bt_->world.setGravity(ToBt(gravity));
    // Bullet passes new gravity on to active bodies only, so sleeping ones are set here; otherwise
    // they would wake up with the old value.
    for (Rigidbody* rb : bodies_)
        if (rb->useGravity && !rb->kinematic_) rb->state_->body->setGravity(ToBt(gravity));
}

btDiscreteDynamicsWorld& PhysicsWorld::Dynamics() { return bt_->world; }

size_t PhysicsWorld::TouchingPairCount() const { return contacts_->Count(); }

std::vector<std::pair<Collider*, Collider*>> PhysicsWorld::TouchingSolids() const { return contacts_->SolidPairs(); }

void PhysicsWorld::AdoptExisting() {
    Engine& e = Engine::Get();
    for (Scene* s : {&e.ActiveScene(), &e.KeptScene()}) {
        // Bodies go in before colliders, so each collider finds its body at once instead of
        // getting an object of its own that is dropped when the body arrives.
        for (const auto& o : s->Objects())
            for (Rigidbody* rb : o->GetComponents<Rigidbody>())
                if (rb->isActiveAndEnabled()) Add(*rb);
        for (const auto& o : s->Objects())
            for (Collider* c : o->GetComponents<Collider>())
                if (c->isActiveAndEnabled()) Add(*c);
    }
}

// ---- registration ----

Rigidbody* PhysicsWorld::BodyFor(const GameObject& o) const {
    // Walks from the object itself towards the root, so the nearest registered body wins. A body
    // without state in this world is passed over, and its colliders fall to the next one up.
    for (const GameObject* at = &o; at; at = at->transform().Parent())
        for (Rigidbody* rb : at->GetComponents<Rigidbody>())
            if (rb->state_ && rb->state_->world == this) return rb;
    return nullptr;
}

void PhysicsWorld::Add(Collider& c) {
    if (c.state_) return;
    c.state_ = std::make_unique<Collider::State>();
    c.state_->world = this;
    // The slot must equal the index in colliders_; Remove relies on it to find the entry without a
    // search.
    c.state_->slot = colliders_.size();
    colliders_.push_back(&c);
    c.state_->body = BodyFor(c.gameObject());
    c.state_->trigger = c.isTrigger;
    // A solid collider under a body is added by rebuilding the whole compound; everything else
    // stands as its own object.
    if (c.state_->body && !c.isTrigger)
        Rebuild(*c.state_->body);
    else
        BuildOwnObject(c);
}

void PhysicsWorld::Remove(Collider& c) {
    if (!c.state_) return;
    std::unique_ptr<Collider::State> st = std::move(c.state_);  // out of the scans below
    // The last entry takes its place: a scene of thousands of colliders tears down in linear time.
    colliders_[st->slot] = colliders_.back();
    // With entries A, B, C, removing A puts C in slot 0. When c is itself the last entry its state
    // has already been moved out, so there is no slot to update.
    if (colliders_.back()->state_) colliders_.back()->state_->slot = st->slot;
    colliders_.pop_back();
    if (st->object)
        bt_->world.removeCollisionObject(st->object.get());
    else if (st->body && st->body->state_)
        Rebuild(*st->body);  // the old compound still points at this shape until rebuilt
    // The shape may be freed only now, after the world or the compound has let go of it.
    st.reset();
    contacts_->EndPairsOf(c);  // last: the exits may change the world again
}

void PhysicsWorld::BuildOwnObject(Collider& c) {
    auto& st = *c.state_;
    // The old object leaves the world before its shape is replaced below, as Bullet holds plain
    // pointers to both.
    if (st.object) bt_->world.removeCollisionObject(st.object.get());
    const Transform& t = c.transform();
    // These copies are what SyncBeforeStep compares against; a setting not copied here would have
    // its edits go unnoticed.
    st.position = t.Position();
    st.rotation = t.Rotation();
    st.scale = t.LossyScale();
    st.settings = c.ShapeSettings();
    st.center = c.center;
    st.friction = c.friction;
    st.bounciness = c.bounciness;
    st.trigger = c.isTrigger;
    st.childIndex = -1;
    auto object = std::make_unique<btCollisionObject>();
    st.shape = c.MakeShape(st.scale);
    object->setCollisionShape(st.shape.get());
    object->setWorldTransform(ColliderWorldTransform(c, st.position, st.rotation));
    // Pointer and tag go together: ColliderOf reads the tag to know which type the pointer may be
    // cast to.
    object->setUserPointer(&c);
    object->setUserIndex(cg::kColliderTag);
    object->setFriction(c.friction);
    object->setRestitution(c.bounciness);
    int group = cg::kStatic, mask = cg::kStaticMask;
    if (st.trigger) {
        // A trigger under a body moves with it and so is kinematic; one without a body is static.
        // Both report overlaps but push nothing.
        const bool carried = st.body != nullptr;
        object->setCollisionFlags(
            btCollisionObject::CF_NO_CONTACT_RESPONSE |
            (carried ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT));
        object->forceActivationState(DISABLE_DEACTIVATION);  // triggers never sleep
        group = carried ? cg::kMovingTrigger : cg::kStaticTrigger;
        mask = carried ? cg::kMovingTriggerMask : cg::kStaticTriggerMask;
    } else {
        object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
    }
    st.object = std::move(object);
    bt_->world.addCollisionObject(st.object.get(), group, mask);
}

void PhysicsWorld::Add(Rigidbody& rb) {
    if (rb.state_) return;
    auto st = std::make_unique<Rigidbody::State>();
    st->world = this;
    st->motion = std::make_unique<btDefaultMotionState>();
    // A btRigidBody needs some shape from the start; Rebuild below swaps this one for the real
    // compound or a placeholder.
    st->shape = std::make_unique<btSphereShape>(0.5f);
    btRigidBody::btRigidBodyConstructionInfo info(std::max(rb.mass, kMinMass), st->motion.get(), st->shape.get());
    st->body = std::make_unique<btRigidBody>(info);
    st->body->setUserPointer(&rb);
    st->body->setUserIndex(cg::kBodyTag);
    st->slot = bodies_.size();
    // The state must be in place before the scan, since BodyFor only finds bodies that have one.
    rb.state_ = std::move(st);
    bodies_.push_back(&rb);
    // Colliders below this body now move with it; a body they moved with before loses them.
    std::vector<Rigidbody*> losers;
    for (Collider* c : colliders_) {
        Rigidbody* nearest = BodyFor(c->gameObject());
        auto& cs = *c->state_;
        if (nearest == cs.body) continue;
        // Only solid colliders sit in a compound, so losing a trigger needs no rebuild. A body may
        // be listed more than once; rebuilding it again gives the same result.
        if (cs.body && !cs.trigger) losers.push_back(cs.body);
        cs.body = nearest;
        if (cs.trigger) {
            BuildOwnObject(*c);  // regroup as a carried trigger
        } else if (cs.object) {
            // Until now it stood alone as a static object; from here on it lives in the compound,
            // and staying in both would make it collide twice.
            bt_->world.removeCollisionObject(cs.object.get());
            cs.object.reset();
        }
    }
    for (Rigidbody* other : losers)
        if (other != &rb) Rebuild(*other);
    // Speeds saved when the body last left a world are applied after Rebuild. Kinematic bodies are
    // left out, as Bullet works out their velocity from how they are moved.
    const glm::vec3 v = rb.velocity_, w = rb.angularVelocity_;
    Rebuild(rb);
    if (!rb.kinematic_) {
        rb.state_->body->setLinearVelocity(ToBt(v));
        rb.state_->body->setAngularVelocity(ToBt(w));
    }
}

void PhysicsWorld::Remove(Rigidbody& rb) {
    if (!rb.state_) return;
    btRigidBody* body = rb.state_->body.get();
    // Read before the body is destroyed, so that enabling the component again resumes its motion.
    rb.velocity_ = ToGlm(body->getLinearVelocity());
    rb.angularVelocity_ = ToGlm(body->getAngularVelocity());
    bt_->world.removeRigidBody(body);
    std::unique_ptr<Rigidbody::State> st = std::move(rb.state_);  // out of BodyFor from here on
    bodies_[st->slot] = bodies_.back();
    if (bodies_.back()->state_) bodies_.back()->state_->slot = st->slot;
    bodies_.pop_back();
    std::vector<Rigidbody*> gainers;
    for (Collider* c : colliders_) {
        auto& cs = *c->state_;
        if (cs.body != &rb) continue;
        // The state is already detached, so this finds the next body further up, or null.
        cs.body = BodyFor(c->gameObject());
        if (cs.trigger || !cs.body)
            BuildOwnObject(*c);  // a collider left without a body is static
        else
            gainers.push_back(cs.body);
    }
    // Runs after the loop, when all colliders have their new owner, so each compound is gathered
    // from the final assignment.
    for (Rigidbody* other : gainers) Rebuild(*other);
}

// ---- bodies ----

void PhysicsWorld::Rebuild(Rigidbody& rb) {
    // Gathers the body's solid colliders into a fresh compound. The btRigidBody itself is kept, so
    // its velocity carries over; this also serves a body that is not in the world yet.
    auto& st = *rb.state_;
    btRigidBody* body = st.body.get();
    if (body->isInWorld()) bt_->world.removeRigidBody(body);
    const Transform& bt = rb.transform();
    const glm::vec3 bodyPos = bt.Position();
    const glm::quat bodyRot = bt.Rotation();
    const glm::quat toBody = glm::inverse(bodyRot);
    std::vector<std::unique_ptr<btCollisionShape>> old;  // freed once the new compound is in place
    st.parts.clear();
    // Order here fixes the child indices: parts[i] must be compound child i, or ColliderOf would
    // name the wrong collider for a hit.
    for (Collider* c : colliders_)
        if (c->state_->body == &rb && !c->state_->trigger) st.parts.push_back(c);
    std::unique_ptr<btCollisionShape> shape;
    if (st.parts.empty()) {
        shape = std::make_unique<btSphereShape>(0.5f);  // a body with no collider meets nothing
    } else {
        auto compound = std::make_unique<btCompoundShape>();
        for (size_t i = 0; i < st.parts.size(); ++i) {
            Collider& c = *st.parts[i];
            auto& cs = *c.state_;
            const Transform& t = c.transform();
            cs.scale = t.LossyScale();
            cs.settings = c.ShapeSettings();
            cs.center = c.center;
            cs.friction = c.friction;
            cs.bounciness = c.bounciness;
            // Expressed in the body's space: an unrotated body at (10, 0, 0) and a collider at
            // (10, 2, 0) give (0, 2, 0). This stays the same while the two move together.
            cs.position = toBody * (t.Position() - bodyPos);
            cs.rotation = toBody * t.Rotation();
            cs.childIndex = static_cast<int>(i);
            // The old compound is still the body's shape and points at this one, so it has to
            // outlive the loop.
            old.push_back(std::move(cs.shape));
            cs.shape = c.MakeShape(cs.scale);
            const glm::vec3 offset = cs.position + cs.rotation * (c.center * cs.scale);
            compound->addChildShape(ToBt(offset, cs.rotation), cs.shape.get());
        }
        shape = std::move(compound);
    }
    body->setCollisionShape(shape.get());
    old.push_back(std::move(st.shape));
    st.shape = std::move(shape);
    if (!st.parts.empty()) {
        // Bullet has one friction and one restitution per body, so the first part decides for all
        // of them.
        body->setFriction(st.parts.front()->friction);
        body->setRestitution(st.parts.front()->bounciness);
    }
    // The order counts: inertia is computed from the shape just set, and the body joins last so
    // its broadphase box fits the final shape and pose.
    ApplyMass(rb);
    PlaceBody(rb, bodyPos, bodyRot);
    AddToWorld(rb);
}

void PhysicsWorld::ApplyMass(Rigidbody& rb) {
    auto& st = *rb.state_;
    btRigidBody* body = st.body.get();
    // Recorded as applied, so SyncBeforeStep does not see them as edits again.
    st.mass = rb.mass;
    st.drag = rb.drag;
    st.angularDrag = rb.angularDrag;
    st.useGravity = rb.useGravity;
    st.freezeRotation = rb.freezeRotation;
    st.canSleep = rb.canSleep;
    body->setDamping(DampingFor(rb.drag), DampingFor(rb.angularDrag));
    if (rb.kinematic_) {
        body->setMassProps(0, btVector3(0, 0, 0));
        // Mass 0 marks a body static; a kinematic body must stay in the moving list.
        body->setCollisionFlags((body->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                                btCollisionObject::CF_KINEMATIC_OBJECT);
    } else {
        const float mass = std::max(rb.mass, kMinMass);
        btVector3 inertia(0, 0, 0);
        // Uses the shape the body has now, so a new shape must be set before this call.
        body->getCollisionShape()->calculateLocalInertia(mass, inertia);
        body->setCollisionFlags(body->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        body->setMassProps(mass, inertia);
        // A zero factor cancels the effect of torques, which is how rotation is frozen without
        // changing the inertia.
        body->setAngularFactor(rb.freezeRotation ? 0.0f : 1.0f);
        body->updateInertiaTensor();
    }
    int flags = body->getFlags() & ~BT_DISABLE_WORLD_GRAVITY;
    // With this flag Bullet does not write the world's gravity into the body when it joins or when
    // gravity changes.
    if (!rb.useGravity) flags |= BT_DISABLE_WORLD_GRAVITY;
    body->setFlags(flags);
}

void PhysicsWorld::AddToWorld(Rigidbody& rb) {
    auto& st = *rb.state_;
    btRigidBody* body = st.body.get();
    const int group = rb.kinematic_ ? cg::kKinematic : cg::kDynamic;
    // Mask 0 keeps a body without colliders from touching anything with its placeholder sphere.
    const int mask = st.parts.empty() ? 0 : rb.kinematic_ ? cg::kKinematicMask : cg::kDynamicMask;
    bt_->world.addRigidBody(body, group, mask);
    // Must follow addRigidBody, which may itself write the world's gravity into the body.
    body->setGravity(rb.useGravity && !rb.kinematic_ ? bt_->world.getGravity() : btVector3(0, 0, 0));
    if (rb.kinematic_) {
        body->forceActivationState(DISABLE_DEACTIVATION);  // it must keep meeting triggers
    } else {
        // Forced because the ordinary setter cannot leave DISABLE_DEACTIVATION, so a body allowed
        // to sleep again would stay awake for good.
        body->forceActivationState(rb.canSleep ? ACTIVE_TAG : DISABLE_DEACTIVATION);
        body->activate(true);
    }
}

void PhysicsWorld::PlaceBody(Rigidbody& rb, const glm::vec3& position, const glm::quat& rotation) {
    auto& st = *rb.state_;
    const btTransform t = ToBt(position, rotation);
    // All three transforms change together. Bullet takes a kinematic body's velocity from the gap
    // between the interpolation and motion state poses, so a stale one would turn the jump into
    // speed. The broadphase box is left to the caller.
    st.body->setWorldTransform(t);
    st.body->setInterpolationWorldTransform(t);
    st.motion->setWorldTransform(t);
    st.position = position;
    st.rotation = rotation;
}

void PhysicsWorld::SwitchKinematic(Rigidbody& rb) {
    auto& st = *rb.state_;
    btRigidBody* body = st.body.get();
    // Group and mask are fixed when a body joins, so a change of kind needs leaving and joining
    // again. The kinematic_ flag must already hold the new kind, as ApplyMass and AddToWorld read
    // it.
    bt_->world.removeRigidBody(body);
    // A body that changes kind starts at rest: a kinematic body's velocity comes from how its
    // pose was moved, and carrying that into a dynamic body launches it.
    body->setLinearVelocity(btVector3(0, 0, 0));
    body->setAngularVelocity(btVector3(0, 0, 0));
    body->setInterpolationLinearVelocity(btVector3(0, 0, 0));
    body->setInterpolationAngularVelocity(btVector3(0, 0, 0));
    body->clearForces();
    // A move requested under the old kind must not be carried out under the new one.
    st.hasMovePosition = st.hasMoveRotation = false;
    ApplyMass(rb);
    PlaceBody(rb, rb.transform().Position(), rb.transform().Rotation());
    AddToWorld(rb);
}

Collider* PhysicsWorld::ColliderOf(const btCollisionObject* object, int childIndex) {
    if (!object) return nullptr;
    if (object->getUserIndex() == cg::kColliderTag) return static_cast<Collider*>(object->getUserPointer());
    if (object->getUserIndex() != cg::kBodyTag) return nullptr;
    const auto* rb = static_cast<const Rigidbody*>(object->getUserPointer());
    if (!rb->state_ || rb->state_->parts.empty()) return nullptr;
    const auto& parts = rb->state_->parts;
    // An index outside the compound falls back to the first part: with three parts, both -1 and 3
    // give parts[0].
    return childIndex >= 0 && childIndex < static_cast<int>(parts.size()) ? parts[childIndex] : parts.front();
}

// ---- stepping ----

bool PhysicsWorld::PartsChanged(const Rigidbody& rb) const {
    const auto& st = *rb.state_;
    const Transform& bt = rb.transform();
    // Child poses are compared in the body's space, so moving the whole body changes nothing,
    // while a child moved against its body forces a rebuild.
    const glm::quat toBody = glm::inverse(bt.Rotation());
    const glm::vec3 bodyPos = bt.Position();
    for (const Collider* c : st.parts) {
        const auto& cs = *c->state_;
        if (c->isTrigger != cs.trigger || c->ShapeSettings() != cs.settings || c->center != cs.center ||
            c->friction != cs.friction || c->bounciness != cs.bounciness)
            return true;
        const Transform& t = c->transform();
        if (&t.gameObject() == &rb.gameObject()) {
            if (t.LossyScale() != cs.scale) return true;
            continue;  // its pose is the body's own
        }
        if (t.LossyScale() != cs.scale ||
            !SamePose(toBody * (t.Position() - bodyPos), toBody * t.Rotation(), cs.position, cs.rotation))
            return true;
    }
    return false;
}

void PhysicsWorld::SyncBeforeStep() {
    // Collected first and handled after the loop, because Remove and Add reorder colliders_ while
    // it is being walked.
    std::vector<Collider*> retyped;
    for (Collider* c : colliders_) {
        auto& st = *c->state_;
        if (c->isTrigger != st.trigger) {
            retyped.push_back(c);
            continue;
        }
        if (!st.object) continue;  // a part of a body: checked with the body
        const Transform& t = c->transform();
        const glm::vec3 p = t.Position();
        const glm::quat q = t.Rotation();
        if (c->ShapeSettings() != st.settings || c->center != st.center || t.LossyScale() != st.scale ||
            c->friction != st.friction || c->bounciness != st.bounciness) {
            BuildOwnObject(*c);
        } else if (!SamePose(p, q, st.position, st.rotation)) {
            // If only the pose differs the object is moved rather than rebuilt; its broadphase box
            // must then be refreshed, or pairs would be sought at the old place.
            st.object->setWorldTransform(ColliderWorldTransform(*c, p, q));
            st.position = p;
            st.rotation = q;
            bt_->world.updateSingleAabb(st.object.get());
        }
    }
    // A collider that became (or stopped being) a trigger leaves and joins again, with exits.
    for (Collider* c : retyped) {
        // Removal ends the collider's pairs, and that can change the world, so the collider is
        // checked again before it rejoins.
        Ref<Collider> keep(c);
        Remove(*c);
        if (keep && keep->isActiveAndEnabled()) Add(*keep);
    }
    for (Rigidbody* rb : bodies_) {
        auto& st = *rb->state_;
        // Comes first because Rebuild also applies the settings, which leaves the check below with
        // nothing to do.
        if (PartsChanged(*rb)) Rebuild(*rb);
        if (rb->mass != st.mass || rb->drag != st.drag || rb->angularDrag != st.angularDrag ||
            rb->useGravity != st.useGravity || rb->freezeRotation != st.freezeRotation || rb->canSleep != st.canSleep) {
            ApplyMass(*rb);
            // ApplyMass sets only the gravity flag, so the acceleration itself is updated here.
            // Waking the body afterwards lets the edit act on one that was asleep.
            st.body->setGravity(rb->useGravity && !rb->kinematic_ ? bt_->world.getGravity() : btVector3(0, 0, 0));
            if (!rb->kinematic_) st.body->forceActivationState(rb->canSleep ? ACTIVE_TAG : DISABLE_DEACTIVATION);
            st.body->activate(true);
        }
        const Transform& t = rb->transform();
        if (rb->kinematic_) {
            // Position and rotation are chosen separately: with only a position requested, the
            // rotation still comes from the transform. PlaceBody is not used here, as it would
            // close the gap Bullet measures velocity from: 0.1 units in a 0.02 second step is 5
            // units per second.
            const glm::vec3 p = st.hasMovePosition ? st.movePosition : t.Position();
            const glm::quat q = st.hasMoveRotation ? st.moveRotation : t.Rotation();
            st.motion->setWorldTransform(ToBt(p, q));  // Bullet derives the body's velocity from this
            st.position = p;
            st.rotation = q;
        } else if (!SamePose(t.Position(), t.Rotation(), st.position, st.rotation)) {
            // Something moved the transform of a dynamic body: the body goes there, keeping its motion.
            PlaceBody(*rb, t.Position(), t.Rotation());
            bt_->world.updateSingleAabb(st.body.get());
            st.body->activate(true);
        }
    }
}

void PhysicsWorld::WriteBackAfterStep() {
    for (Rigidbody* rb : bodies_) {
        auto& st = *rb->state_;
        Transform& t = rb->transform();
        if (rb->kinematic_) {
            // The transform reaches the requested pose only after the step; the requests are then
            // cleared so they last for one step.
            if (st.hasMovePosition) t.SetPosition(st.movePosition);
            if (st.hasMoveRotation) t.SetRotation(st.moveRotation);
            st.hasMovePosition = st.hasMoveRotation = false;
        } else {
            const btTransform& w = st.body->getWorldTransform();
            t.SetPosition(ToGlm(w.getOrigin()));
            t.SetRotation(ToGlm(w.getRotation()));
        }
        // Read back from the transform, not the body: passing through a parent can round the
        // value, and the next sync compares against what the transform returns.
        st.position = t.Position();
        st.rotation = t.Rotation();
    }
}

void PhysicsWorld::AddStepListener(StepListener& listener) {
    if (std::find(listeners_.begin(), listeners_.end(), &listener) == listeners_.end()) listeners_.push_back(&listener);
}

void PhysicsWorld::RemoveStepListener(StepListener& listener) {
    listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), &listener), listeners_.end());
}

void PhysicsWorld::FixedStep() {
    SyncBeforeStep();
    const std::vector<StepListener*> listeners = listeners_;  // a listener may remove itself
    // Each is looked up again in the live list, so one removed by an earlier listener is not
    // called; one added meanwhile waits for the next step.
    for (StepListener* l : listeners)
        if (std::find(listeners_.begin(), listeners_.end(), l) != listeners_.end())
            l->BeforeStep(Time::kFixedDeltaTime);
    // Zero substeps makes Bullet advance once by exactly the time given, with no leftover carried
    // to the next call.
    bt_->world.stepSimulation(Time::kFixedDeltaTime, 0, Time::kFixedDeltaTime);
    peakManifolds_ = std::max(peakManifolds_, static_cast<size_t>(bt_->dispatcher.getNumManifolds()));
    peakAlgorithms_ = std::max(peakAlgorithms_,
                               static_cast<size_t>(bt_->config.getCollisionAlgorithmPool()->getUsedCount()));
    WriteBackAfterStep();
    // Runs after the write back, so notifications see transforms where the step left them.
    contacts_->Update(bt_->dispatcher);
}

void PhysicsWorld::SyncTeleported(GameObject& object) {
    for (Rigidbody* rb : bodies_) {
        GameObject& o = rb->gameObject();
        if (&o != &object && !o.transform().IsChildOf(object)) continue;
        auto& st = *rb->state_;
        btRigidBody* body = st.body.get();
        body->setLinearVelocity(btVector3(0, 0, 0));
        body->setAngularVelocity(btVector3(0, 0, 0));
        body->clearForces();
        // A pending move would pull the body away from its new place on the next step.
        st.hasMovePosition = st.hasMoveRotation = false;
        PlaceBody(*rb, o.transform().Position(), o.transform().Rotation());
        bt_->world.updateSingleAabb(body);
        if (!rb->kinematic_) body->activate(true);
    }
    for (Collider* c : colliders_) {
        auto& st = *c->state_;
        GameObject& o = c->gameObject();
        // Parts of a body have no object to move. If their body lies above the teleported object,
        // the next sync sees the changed relative pose and rebuilds it.
        if (!st.object || (&o != &object && !o.transform().IsChildOf(object))) continue;
        st.position = o.transform().Position();
        st.rotation = o.transform().Rotation();
        st.object->setWorldTransform(ColliderWorldTransform(*c, st.position, st.rotation));
        bt_->world.updateSingleAabb(st.object.get());
    }
}

}  // namespace engine
