// Turns the touching pairs of each step into trigger enter / stay / exit and collision enter
// callbacks. Pairs are kept sorted by the colliders' serials, so the callbacks come in the same
// order in every run. Private to the physics module.
#pragma once

#include <cstdint>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "platform/physics/collision.h"

namespace platform {

class Collider;

class ContactTracker {
public:
    ContactTracker();

    // Reads the touching pairs out of the dispatcher's manifolds after a step and works out what
    // changed since the last step.
    void Collect(btDispatcher& dispatcher);
    // Delivers the callbacks of the last step: trigger exits, then enters, then stays (every
    // step a pair overlaps, the step of entry included), then collision enters.
    void Dispatch();
    // Drops every pair of a collider that leaves the world, at once and also in the middle of a
    // dispatch: it gets no more callbacks, not even an exit.
    void Forget(const Collider& collider);

private:
    struct Pair {
        std::uint64_t key = 0;
        Collider* a = nullptr;  // the lower serial
        Collider* b = nullptr;
        const btPersistentManifold* manifold = nullptr;
        bool trigger = false;
        bool seen = false;  // also present in the other step's list
        bool swapped = false;  // a is the manifold's body 1
    };
    enum class EventKind : std::uint8_t { TriggerExit, TriggerEnter, TriggerStay, CollisionEnter };
    struct Event {
        EventKind kind;
        Collider* a;
        Collider* b;
        int collision;  // index of a's view in collisions_ (b's follows), or -1
    };

    static Pair MakePair(std::uint32_t s0, std::uint32_t s1, Collider* c0, Collider* c1, const btPersistentManifold* manifold,
                         bool trigger);
    // Looks up the colliders of a pair that was keyed by its objects' sole colliders; leaves
    // them empty when the serials no longer name them.
    static void Resolve(Pair& pair);
    void AddEvent(EventKind kind, Pair& pair);
    void FillCollision(const Pair& pair, Collision& forA, Collision& forB) const;
    static void Deliver(EventKind kind, Collider& self, Collider& other, const Collision* collision);

    std::vector<Pair> previous_;
    std::vector<Pair> current_;
    std::vector<Event> events_;
    std::vector<Collision> collisions_;
    // The step's trigger pairs and its new solid pairs, as indices into current_.
    struct TriggerPair {
        std::size_t index;
        bool fresh;
    };
    std::vector<TriggerPair> triggers_;
    std::vector<std::size_t> freshContacts_;
};

}  // namespace platform
