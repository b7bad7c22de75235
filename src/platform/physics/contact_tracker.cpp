#include "platform/physics/contact_tracker.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/physics/bullet_math.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_backend.h"
#include "platform/physics/rigidbody.h"

namespace platform {
namespace {

// Solid contacts count from a hair's breadth apart (Bullet keeps points a little before they
// touch); a trigger counts only what really overlaps it.
constexpr btScalar kTouchDistance = 0.005f;

bool Alive(const Collider* c) { return c && c->isActiveAndEnabled(); }

// Room for a full ball pool in a heap (about four touching pairs a ball) and a busy step's
// callbacks, taken once, so that the step where contacts first pile up allocates nothing.
constexpr std::size_t kPairRoom = 2048;
constexpr std::size_t kEventRoom = 512;

}  // namespace

ContactTracker::ContactTracker() {
    previous_.reserve(kPairRoom);
    current_.reserve(kPairRoom);
    events_.reserve(kEventRoom);
    collisions_.reserve(2 * kEventRoom);
    triggers_.reserve(kEventRoom);
    freshContacts_.reserve(kEventRoom);
}

void ContactTracker::Collect(btDispatcher& dispatcher) {
    current_.clear();
    events_.clear();
    collisions_.clear();
    triggers_.clear();
    freshContacts_.clear();

    const int manifolds = dispatcher.getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
        const int points = manifold->getNumContacts();
        if (points == 0) continue;
        const btCollisionObject& o0 = *manifold->getBody0();
        const btCollisionObject& o1 = *manifold->getBody1();
        const bool trigger = ObjectTag::Unpack(o0.getUserIndex()).trigger || ObjectTag::Unpack(o1.getUserIndex()).trigger;
        const btScalar reach = trigger ? 0.0f : kTouchDistance;
        // Objects of one collider each name it (see the physics world); a compound can hold
        // several collider pairs in one manifold, and each point says whose it is.
        const auto sole0 = static_cast<std::uint32_t>(o0.getUserIndex3());
        const auto sole1 = static_cast<std::uint32_t>(o1.getUserIndex3());
        const bool several = sole0 == 0 || sole1 == 0;
        for (int i = 0; i < points; ++i) {
            const btManifoldPoint& point = manifold->getContactPoint(i);
            if (point.getDistance() > reach) continue;
            if (!several) {
                // The colliders are looked up later, and only for pairs that are new this step.
                if (sole0 != sole1) current_.push_back(MakePair(sole0, sole1, nullptr, nullptr, manifold, trigger));
                break;
            }
            Collider* c0 = ColliderOf(o0, point.m_index0);
            Collider* c1 = ColliderOf(o1, point.m_index1);
            if (!c0 || !c1 || c0 == c1) continue;
            current_.push_back(MakePair(c0->backend_->serial, c1->backend_->serial, c0, c1, manifold, trigger));
        }
    }
    std::sort(current_.begin(), current_.end(), [](const Pair& x, const Pair& y) { return x.key < y.key; });
    current_.erase(std::unique(current_.begin(), current_.end(), [](const Pair& x, const Pair& y) { return x.key == y.key; }),
                   current_.end());

    // Both lists are sorted: one merge finds the pairs that go on, which keep their colliders, and
    // the trigger pairs that ended, in the last step's order. A pair cleared because its collider
    // left counts as gone.
    for (std::size_t i = 0, j = 0; i < previous_.size(); ++i) {
        Pair& p = previous_[i];
        if (!p.a) continue;
        while (j < current_.size() && current_[j].key < p.key) ++j;
        if (j < current_.size() && current_[j].key == p.key) {
            Pair& q = current_[j++];
            q.a = p.a;
            q.b = p.b;
            q.seen = true;
        } else if (p.trigger) {
            AddEvent(EventKind::TriggerExit, p);
        }
    }
    // One pass names the colliders of new pairs, drops those that name none, and notes which
    // pairs have callbacks to come.
    std::size_t kept = 0;
    for (Pair& p : current_) {
        if (!p.a) Resolve(p);
        if (!p.a) continue;
        const bool fresh = !p.seen;
        p.seen = false;
        if (p.trigger) triggers_.push_back({kept, fresh});
        else if (fresh) freshContacts_.push_back(kept);
        current_[kept++] = p;
    }
    current_.resize(kept);
    for (const TriggerPair& t : triggers_)
        if (t.fresh) AddEvent(EventKind::TriggerEnter, current_[t.index]);
    for (const TriggerPair& t : triggers_) AddEvent(EventKind::TriggerStay, current_[t.index]);
    for (const std::size_t k : freshContacts_) AddEvent(EventKind::CollisionEnter, current_[k]);
}

ContactTracker::Pair ContactTracker::MakePair(std::uint32_t s0, std::uint32_t s1, Collider* c0, Collider* c1,
                                              const btPersistentManifold* manifold, bool trigger) {
    const bool swapped = s0 > s1;
    if (swapped) {
        std::swap(s0, s1);
        std::swap(c0, c1);
    }
    return {(static_cast<std::uint64_t>(s0) << 32) | s1, c0, c1, manifold, trigger, false, swapped};
}

void ContactTracker::Resolve(Pair& pair) {
    Collider* a = ColliderOf(*pair.manifold->getBody0(), 0);
    Collider* b = ColliderOf(*pair.manifold->getBody1(), 0);
    if (pair.swapped) std::swap(a, b);
    // An object's serial that no longer names its collider (it is on its way out) makes no pair.
    if (!a || !b || ((static_cast<std::uint64_t>(a->backend_->serial) << 32) | b->backend_->serial) != pair.key) return;
    pair.a = a;
    pair.b = b;
}

void ContactTracker::AddEvent(EventKind kind, Pair& pair) {
    int collision = -1;
    if (kind == EventKind::CollisionEnter) {
        collision = static_cast<int>(collisions_.size());
        collisions_.resize(collisions_.size() + 2);
        FillCollision(pair, collisions_[static_cast<std::size_t>(collision)],
                      collisions_[static_cast<std::size_t>(collision) + 1]);
    }
    events_.push_back({kind, pair.a, pair.b, collision});
}

void ContactTracker::FillCollision(const Pair& pair, Collision& forA, Collision& forB) const {
    forA = {};
    forB = {};
    forA.collider = pair.b;
    forA.rigidbody = pair.b->attachedRigidbody();
    forA.gameObject = &pair.b->gameObject();
    forB.collider = pair.a;
    forB.rigidbody = pair.a->attachedRigidbody();
    forB.gameObject = &pair.a->gameObject();
    const btPersistentManifold& m = *pair.manifold;
    for (int i = 0; i < m.getNumContacts() && forA.contactCount < static_cast<int>(forA.contacts.size()); ++i) {
        const btManifoldPoint& point = m.getContactPoint(i);
        if (point.getDistance() > kTouchDistance) continue;
        Collider* c0 = ColliderOf(*m.getBody0(), point.m_index0);
        Collider* c1 = ColliderOf(*m.getBody1(), point.m_index1);
        const bool aIsBody0 = c0 == pair.a && c1 == pair.b;
        if (!aIsBody0 && !(c0 == pair.b && c1 == pair.a)) continue;
        // Bullet's normal points from body 1 towards body 0.
        const glm::vec3 normal = ToGlm(point.m_normalWorldOnB);
        const glm::vec3 at = ToGlm((point.m_positionWorldOnA + point.m_positionWorldOnB) * 0.5f);
        const int n = forA.contactCount++;
        forB.contactCount++;
        forA.contacts[static_cast<std::size_t>(n)] = {at, aIsBody0 ? normal : -normal, point.getDistance()};
        forB.contacts[static_cast<std::size_t>(n)] = {at, aIsBody0 ? -normal : normal, point.getDistance()};
    }
}

void ContactTracker::Dispatch() {
    // Index loop: callbacks may make colliders leave, which clears their entries in place.
    for (std::size_t i = 0; i < events_.size(); ++i) {
        const Event e = events_[i];
        if (!e.a || !e.b) continue;
        const Collision* forA = e.collision >= 0 ? &collisions_[static_cast<std::size_t>(e.collision)] : nullptr;
        const Collision* forB = e.collision >= 0 ? forA + 1 : nullptr;
        Deliver(e.kind, *e.a, *e.b, forA);
        if (!events_[i].a || !events_[i].b) continue;
        Deliver(e.kind, *e.b, *e.a, forB);
    }
    std::swap(previous_, current_);
}

void ContactTracker::Deliver(EventKind kind, Collider& self, Collider& other, const Collision* collision) {
    auto notify = [&](GameObject& object) {
        for (std::size_t i = 0; i < object.components().size(); ++i) {
            if (!Alive(&self) || !Alive(&other)) return;
            Component& c = *object.components()[i];
            if (!c.isActiveAndEnabled()) continue;
            switch (kind) {
                case EventKind::TriggerExit: c.OnTriggerExit(other); break;
                case EventKind::TriggerEnter: c.OnTriggerEnter(other); break;
                case EventKind::TriggerStay: c.OnTriggerStay(other); break;
                case EventKind::CollisionEnter: c.OnCollisionEnter(*collision); break;
            }
        }
    };
    GameObject& own = self.gameObject();
    Rigidbody* body = self.attachedRigidbody();
    notify(own);
    if (body && &body->gameObject() != &own) notify(body->gameObject());
}

void ContactTracker::Forget(const Collider& collider) {
    auto clear = [&](Collider*& a, Collider*& b) {
        if (a == &collider || b == &collider) a = b = nullptr;
    };
    for (Pair& p : previous_) clear(p.a, p.b);
    for (Pair& p : current_) clear(p.a, p.b);
    for (Event& e : events_) clear(e.a, e.b);
}

}  // namespace platform
