/*
 * Turns Bullet's contact manifolds into trigger enter/exit and contact stay/exit calls on the
 * components of both objects. Update builds a list of touching pairs sorted by key, walks it
 * against the list of the step before, stores it in current_ and hands the resulting notes to
 * Send, which passes them to Deliver once per side. EndPairsOf feeds the same path when a
 * collider's pairs must end outside that walk. Receivers can end pairs or destroy objects, so
 * notes hold Refs, which are checked again before each call.
 */
#include "engine/physics/ContactTracker.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsState.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {
// Solid colliders closer than this count as touching, so resting contacts do not flicker.
constexpr float kSolidTouchDistance = 0.01f;

bool TakesPart(const Collider* c) { return c && c->InWorld() && !c->IsDestroyed() && !c->gameObject().IsDestroyed(); }

// Two colliders that move with the same body, or share an object, never meet.
bool SameThing(const Collider& a, const Collider& b) {
    if (&a.gameObject() == &b.gameObject()) return true;
    // Static colliders have no body, so two null bodies must not count as the same one.
    const Rigidbody* ra = a.attachedRigidbody();
    return ra && ra == b.attachedRigidbody();
}

glm::vec3 VelocityOf(const Collider& c) {
    const Rigidbody* rb = c.attachedRigidbody();
    return rb ? rb->velocity() : glm::vec3(0);
}
}  // namespace

void ContactTracker::Update(btCollisionDispatcher& dispatcher) {
    std::vector<Pair> found;
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const int n = m->getNumContacts();
        for (int j = 0; j < n; ++j) {
            const btManifoldPoint& p = m->getContactPoint(j);
            Collider* a = PhysicsWorld::ColliderOf(m->getBody0(), p.m_index0);
            Collider* b = PhysicsWorld::ColliderOf(m->getBody1(), p.m_index1);
            if (!TakesPart(a) || !TakesPart(b) || SameThing(*a, *b)) continue;
            const bool trigger = a->isTrigger || b->isTrigger;
            // At a distance of 0.005 a solid pair counts as touching but a trigger pair does not;
            // a trigger needs 0 or less.
            if (p.getDistance() > (trigger ? 0.0f : kSolidTouchDistance)) continue;
            // Bullet may report the two bodies in either order; ordering them by id gives a pair
            // the same key in each step, which the diff below relies on.
            const bool aIsLo = a->gameObject().Id() != b->gameObject().Id()
                                   ? a->gameObject().Id() < b->gameObject().Id()
                                   : a->Id() < b->Id();
            Collider* lo = aIsLo ? a : b;
            Collider* hi = aIsLo ? b : a;
            Pair pair{{lo->gameObject().Id(), hi->gameObject().Id(), lo->Id(), hi->Id()}, lo, hi, trigger, {}};
            if (!trigger) {
                // Bullet's normal points from body 1 towards body 0.
                const glm::vec3 normal = ToGlm(p.m_normalWorldOnB) * (aIsLo ? 1.0f : -1.0f);
                const glm::vec3 point = (ToGlm(p.getPositionWorldOnA()) + ToGlm(p.getPositionWorldOnB())) * 0.5f;
                pair.contacts.push_back({point, normal, p.getDistance()});
            }
            found.push_back(std::move(pair));
        }
    }
    // Each contact point made its own Pair, so equal keys are brought together here and merged
    // below: four points between two boxes become one pair with four contacts. The sort also gives
    // current_ the order that the binary search in IsCurrent needs.
    std::stable_sort(found.begin(), found.end(), [](const Pair& x, const Pair& y) { return x.key < y.key; });
    std::vector<Pair> next;
    for (auto& p : found) {
        if (!next.empty() && next.back().key == p.key) {
            auto& c = next.back().contacts;
            c.insert(c.end(), p.contacts.begin(), p.contacts.end());
        } else {
            next.push_back(std::move(p));
        }
    }

    std::vector<Note> notes;
    size_t i = 0, j = 0;
    // Both lists are sorted, so one pass finds what changed: with keys 1 and 2 before and 2 and 3
    // now, 1 exits, 2 persists and 3 is new. A solid pair gets CollisionStay from its first step
    // on; a trigger pair that persists gets no note.
    while (i < next.size() || j < current_.size()) {
        if (j == current_.size() || (i < next.size() && next[i].key < current_[j].key)) {
            notes.push_back({next[i].trigger ? Kind::TriggerEnter : Kind::CollisionStay, next[i]});
            ++i;
        } else if (i == next.size() || current_[j].key < next[i].key) {
            notes.push_back({current_[j].trigger ? Kind::TriggerExit : Kind::CollisionExit, current_[j]});
            ++j;
        } else {
            if (!next[i].trigger) notes.push_back({Kind::CollisionStay, next[i]});
            ++i;
            ++j;
        }
    }
    // Stored before Send, which checks ongoing notes against current_ and runs receivers that may
    // cause EndPairsOf to edit it.
    current_ = std::move(next);
    Send(notes);
}

void ContactTracker::EndPairsOf(const Collider& collider) {
    std::vector<Note> notes;
    const uint64_t id = collider.Id();
    // The stable partition keeps the remaining pairs in key order, so current_ stays sorted. The
    // ended pairs are erased before Send runs any receiver.
    auto it = std::stable_partition(current_.begin(), current_.end(),
                                    [id](const Pair& p) { return p.key.colliderLo != id && p.key.colliderHi != id; });
    for (auto at = it; at != current_.end(); ++at)
        notes.push_back({at->trigger ? Kind::TriggerExit : Kind::CollisionExit, std::move(*at)});
    current_.erase(it, current_.end());
    Send(notes);
}

std::vector<std::pair<Collider*, Collider*>> ContactTracker::SolidPairs() const {
    std::vector<std::pair<Collider*, Collider*>> pairs;
    // A collider can be destroyed or leave its world after the step, so both ends are checked
    // again.
    for (const Pair& p : current_)
        if (!p.trigger && TakesPart(p.lo.Get()) && TakesPart(p.hi.Get())) pairs.emplace_back(p.lo.Get(), p.hi.Get());
    return pairs;
}

bool ContactTracker::IsCurrent(const Key& key) const {
    auto it = std::lower_bound(current_.begin(), current_.end(), key,
                               [](const Pair& p, const Key& k) { return p.key < k; });
    return it != current_.end() && it->key == key;
}

void ContactTracker::Send(std::vector<Note>& notes) {
    if (sending_) {
        // Ended by a receiver: those exits follow the note being delivered now.
        deferred_.insert(deferred_.end(), std::make_move_iterator(notes.begin()), std::make_move_iterator(notes.end()));
        return;
    }
    sending_ = true;
    std::vector<Note> queue = std::move(notes);
    for (size_t k = 0; k < queue.size(); ++k) {
        const Note note = queue[k];  // a copy: the queue grows below
        const bool ongoing = note.kind == Kind::TriggerEnter || note.kind == Kind::CollisionStay;
        // Collected first; a receiver may since have ended the pair or freed a collider.
        if (note.pair.lo && note.pair.hi && (!ongoing || IsCurrent(note.pair.key))) {
            Deliver(note, true);
            Deliver(note, false);
        }
        if (!deferred_.empty()) {
            // Deferred exits go right after note k, ahead of the notes still waiting. A waiting
            // enter or stay of an ended pair is then dropped by IsCurrent.
            queue.insert(queue.begin() + static_cast<std::ptrdiff_t>(k + 1), std::make_move_iterator(deferred_.begin()),
                         std::make_move_iterator(deferred_.end()));
            deferred_.clear();
        }
    }
    sending_ = false;
}

void ContactTracker::Deliver(const Note& note, bool toLo) {
    Collider* self = toLo ? note.pair.lo.Get() : note.pair.hi.Get();
    Collider* other = toLo ? note.pair.hi.Get() : note.pair.lo.Get();
    if (!self || !other) return;
    Collision collision;
    const bool contact = note.kind == Kind::CollisionStay || note.kind == Kind::CollisionExit;
    if (contact) {
        collision.collider = other;
        collision.rigidbody = other->attachedRigidbody();
        collision.relativeVelocity = VelocityOf(*other) - VelocityOf(*self);
        // The stored normals point towards lo, so the hi side gets them flipped: (0, 1, 0) becomes
        // (0, -1, 0).
        collision.contacts = note.pair.contacts;
        if (!toLo)
            for (auto& c : collision.contacts) c.normal = -c.normal;
    }
    // The collider's object hears it, and so does the object of the body it moves with.
    GameObject* targets[2] = {&self->gameObject(), nullptr};
    if (const Rigidbody* rb = self->attachedRigidbody(); rb && &rb->gameObject() != targets[0])
        targets[1] = &rb->gameObject();
    const Ref<Collider> otherRef(other);
    for (GameObject* target : targets) {
        if (!target || target->IsDestroyed()) continue;
        // A receiver can add or destroy components while the loop runs, so the list is copied as
        // Refs first, and the component, the other collider and the target are checked again
        // before each call.
        std::vector<Ref<Component>> receivers;
        for (const auto& c : target->Components()) receivers.emplace_back(c.get());
        for (const auto& ref : receivers) {
            Component* c = ref.Get();
            Collider* o = otherRef.Get();
            if (!c || !o || !c->isActiveAndEnabled() || target->IsDestroyed()) continue;
            switch (note.kind) {
                case Kind::TriggerEnter: Engine::Guard(c, "OnTriggerEnter", [&] { c->OnTriggerEnter(*o); }); break;
                case Kind::TriggerExit: Engine::Guard(c, "OnTriggerExit", [&] { c->OnTriggerExit(*o); }); break;
                case Kind::CollisionStay:
                    Engine::Guard(c, "OnCollisionStay", [&] { c->OnCollisionStay(collision); });
                    break;
                case Kind::CollisionExit:
                    Engine::Guard(c, "OnCollisionExit", [&] { c->OnCollisionExit(collision); });
                    break;
            }
        }
    }
}

}  // namespace engine
