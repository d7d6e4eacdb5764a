#pragma once
#include <compare>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"

class btCollisionDispatcher;

namespace engine {

// The pairs of colliders touching after the last step. Each step's pairs are diffed against
// the previous ones and the notifications go to both objects, sorted by object id.
class ContactTracker {
public:
    // Reads the touching pairs from Bullet's contact manifolds, then sends trigger enter/exit
    // and contact stay/exit notifications.
    void Update(btCollisionDispatcher& dispatcher);
    // Ends every pair of a collider that leaves the world, sending the exits at once.
    void EndPairsOf(const Collider& collider);
    size_t Count() const { return current_.size(); }
    // The solid (non-trigger) pairs touching after the last step.
    std::vector<std::pair<Collider*, Collider*>> SolidPairs() const;

private:
    struct Key {
        uint64_t objectLo, objectHi, colliderLo, colliderHi;
        auto operator<=>(const Key&) const = default;
    };
    struct Pair {
        Key key;
        Ref<Collider> lo, hi;  // lo is on the object with the smaller id
        bool trigger = false;
        std::vector<ContactPoint> contacts;  // normals point towards lo
    };
    enum class Kind { TriggerEnter, TriggerExit, CollisionStay, CollisionExit };
    struct Note {
        Kind kind;
        Pair pair;
    };

    bool IsCurrent(const Key& key) const;
    void Send(std::vector<Note>& notes);
    void Deliver(const Note& note, bool toLo);

    std::vector<Pair> current_;  // sorted by key
    bool sending_ = false;
    std::vector<Note> deferred_;  // exits of pairs ended while a note was being delivered
};

}  // namespace engine
