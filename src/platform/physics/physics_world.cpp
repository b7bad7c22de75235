#include "platform/physics/physics_world.h"

#include <BulletCollision/CollisionDispatch/btSphereBoxCollisionAlgorithm.h>

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/physics/bullet_math.h"
#include "platform/physics/collider.h"
#include "platform/physics/contact_tracker.h"
#include "platform/physics/physics_backend.h"
#include "platform/physics/rigidbody.h"

namespace platform {
namespace {

// Settings for the game's balls and parts.
// Friction: Bullet multiplies the two sides' values, so each side carries the square root of
// the friction that a pair should have.
constexpr float kPairFriction = 0.6f;
const btScalar kSurfaceFriction = std::sqrt(kPairFriction);
// Sleeping: Bullet's default thresholds (0.8 units/s, 1 rad/s) stop a ball of radius 0.2 that
// still rolls at 0.2 units/s. These let it roll on until it is all but still.
constexpr btScalar kSleepLinear = 0.04f;
constexpr btScalar kSleepAngular = 0.2f;
// Continuous collision: a body that moves more than half its inner radius in a step is swept
// with a sphere of three quarters of it, which stops it at a thin wall before its centre can
// pass the wall's middle, and keeps clear of the surface it rolls on.
constexpr btScalar kCcdMotionFraction = 0.5f;
constexpr btScalar kCcdSweptFraction = 0.75f;

// Every object is in group 1 with a full mask: pairs are filtered by PairFilter and queries by
// their own callbacks, never by Bullet's group bits (whose default ray group would otherwise
// meet a layer bit).
constexpr int kGroup = 1;
constexpr int kMask = -1;

// Bullet keeps contact manifolds and collision algorithms in pools and goes to the heap for each
// one past them, several thousand a second once a full ball pool lies in a heap (each ball's box
// overlaps a dozen others). Twice the default holds that heap.
constexpr int kPairPoolSize = 8192;

btDefaultCollisionConstructionInfo PoolSizes() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = kPairPoolSize;
    info.m_defaultMaxCollisionAlgorithmPoolSize = kPairPoolSize;
    return info;
}

btTransform PoseOf(const Transform& t) { return ToBt(t.position(), t.rotation()); }

// Whether game code moved a body away from the pose last written to its transform; what the
// transform gives back can differ from what was written in the last bits.
bool Moved(const glm::vec3& position, const glm::quat& rotation, const glm::vec3& written, const glm::quat& writtenRotation) {
    const float tolerance = 1.0e-5f * (1.0f + glm::length(written));
    return glm::length(position - written) > tolerance || std::abs(glm::dot(rotation, writtenRotation)) < 1.0f - 1.0e-6f;
}

float DampingOf(float drag) { return std::clamp(1.0f - std::exp(-std::max(drag, 0.0f)), 0.0f, 1.0f); }

// The nearest Rigidbody on the collider's object or above it.
Rigidbody* NearestBody(const Collider& c) { return c.gameObject().GetComponentInParent<Rigidbody>(); }

bool Leaving(const Component& c) {
    return !c.isActiveAndEnabled() || !c.gameObject().activeInHierarchy() || c.gameObject().destroyRequested();
}

// Calls f for every collider in the object's subtree that is not below another Rigidbody.
template <class F>
void ForEachOwnCollider(GameObject& object, const Rigidbody& body, F&& f) {
    if (&object != &body.gameObject() && object.GetComponent<Rigidbody>()) return;
    for (std::size_t i = 0; i < object.components().size(); ++i)
        if (auto* c = dynamic_cast<Collider*>(object.components()[i].get())) f(*c);
    for (std::size_t i = 0; i < object.transform().children().size(); ++i)
        ForEachOwnCollider(object.transform().children()[i]->gameObject(), body, f);
}

struct ClosestRay final : btCollisionWorld::ClosestRayResultCallback {
    ClosestRay(const btVector3& from, const btVector3& to, std::uint32_t mask, bool triggers)
        : ClosestRayResultCallback(from, to), layerMask(mask), hitTriggers(triggers) {
        m_flags = kRayFlags;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override { return RayMeets(*proxy, layerMask, hitTriggers); }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        return ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
    }
    std::uint32_t layerMask;
    bool hitTriggers;
    int child = -1;
};

struct AllRays final : btCollisionWorld::RayResultCallback {
    struct Hit {
        const btCollisionObject* object;
        int child;
        btScalar fraction;
        btVector3 normal;
    };
    AllRays(std::uint32_t mask, bool triggers, std::vector<Hit>& out) : layerMask(mask), hitTriggers(triggers), hits(out) {
        m_flags = kRayFlags;
        hits.clear();
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override { return RayMeets(*proxy, layerMask, hitTriggers); }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        m_collisionObject = r.m_collisionObject;
        const btVector3 normal = normalInWorldSpace ? r.m_hitNormalLocal
                                                    : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        hits.push_back({r.m_collisionObject, r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1, r.m_hitFraction, normal});
        return m_closestHitFraction;  // keep looking along the whole ray
    }
    std::uint32_t layerMask;
    bool hitTriggers;
    std::vector<Hit>& hits;
};

}  // namespace

struct PhysicsWorld::Impl {
    Impl() {
        broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
        world.setGravity(ToBt(gravity));
        // Static colliders only move when game code moves them, and then their boxes are
        // updated on the spot; Bullet need not refresh every box every step.
        world.setForceUpdateAllAabbs(false);
        // Balls meet boxes more than anything else; Bullet's default sends sphere against box
        // through the general convex test, the exact one is several times cheaper.
        boxSphere.m_swapped = true;
        dispatcher.registerCollisionCreateFunc(SPHERE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, &sphereBox);
        dispatcher.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE, &boxSphere);
    }
    ~Impl() { broadphase.getOverlappingPairCache()->setOverlapFilterCallback(nullptr); }

    void AddStandalone(Collider& c);
    void RemoveStandalone(Collider& c);
    void AddBody(Rigidbody& rb);
    void RemoveBody(Rigidbody& rb);
    void BuildBodyShape(Rigidbody& rb);
    void PlaceBodyChildren(Rigidbody& rb);
    void ApplyBodySettings(Rigidbody& rb);
    void RebuildBody(Rigidbody& rb);
    void SyncStandalone(Collider& c);
    void SyncBody(BodyBackend& b);
    static void WriteBack(BodyBackend& b);
    void Settle(Rigidbody& rb);
    void Unsettle(Rigidbody& rb);
    static void NameSoleCollider(btCollisionObject& object);
    std::uint32_t NextSerial() { return nextSerial++; }

    btDefaultCollisionConfiguration configuration{PoolSizes()};
    btSphereBoxCollisionAlgorithm::CreateFunc sphereBox;
    btSphereBoxCollisionAlgorithm::CreateFunc boxSphere;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    PairFilter filter;
    ContactTracker contacts;
    PhysicsWorld* owner = nullptr;

    std::vector<Collider*> standalone;
    std::vector<BodyBackend*> bodies;  // dynamic bodies in the world
    std::vector<AllRays::Hit> rayHits;
    std::vector<btRigidBody*> resetOrder;  // kept, so that a reset after the first allocates nothing
    glm::vec3 gravity{0.0f, -9.81f, 0.0f};
    std::uint32_t nextSerial = 1;
    bool settling = false;  // a body is adopting its colliders: they merge without rebuilding it each
};

// A body whose set of colliders changed goes out and back in, keeping its motion: Bullet's
// pairs cache collision algorithms made for the old shape.
void PhysicsWorld::Impl::RebuildBody(Rigidbody& rb) {
    btRigidBody& body = rb.backend_->body;
    const btVector3 linear = body.getLinearVelocity(), angular = body.getAngularVelocity();
    RemoveBody(rb);
    AddBody(rb);
    body.setLinearVelocity(linear);
    body.setAngularVelocity(angular);
}

void PhysicsWorld::Impl::AddStandalone(Collider& c) {
    ColliderBackend& b = *c.backend_;
    if (!b.object) {
        b.object = std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(0.0f, nullptr, &b.shape.shape()));
    }
    btRigidBody& object = *b.object;
    object.setCollisionShape(&b.shape.shape());
    int flags = b.motion == BodyMotion::Static ? btCollisionObject::CF_STATIC_OBJECT : btCollisionObject::CF_KINEMATIC_OBJECT;
    if (c.isTrigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    object.setCollisionFlags(flags);
    object.setUserPointer(&c);
    // Bullet multiplies the two sides: against a ball's side this gives the collider's friction.
    object.setFriction(c.friction() == kPairFriction ? kSurfaceFriction : c.friction() / kSurfaceFriction);
    object.setRestitution(0.0f);
    TagObject(object, {b.layer, b.motion, c.isTrigger(), false}, b.body ? b.body->backend_->serial : 0);
    NameSoleCollider(object);
    const btTransform pose = ColliderPose(c);
    object.setWorldTransform(pose);
    object.setInterpolationWorldTransform(pose);
    object.setLinearVelocity(btVector3(0, 0, 0));
    object.setAngularVelocity(btVector3(0, 0, 0));
    object.setInterpolationLinearVelocity(btVector3(0, 0, 0));
    object.setInterpolationAngularVelocity(btVector3(0, 0, 0));
    // The object is kept between activations: it joins awake and with no idle time, as it did
    // the first time, whatever it went through before.
    object.forceActivationState(ACTIVE_TAG);
    object.setDeactivationTime(0.0f);
    world.addRigidBody(&object, kGroup, kMask);
    b.state = ColliderBackend::State::Standalone;
    b.listIndex = static_cast<int>(standalone.size());
    standalone.push_back(&c);
}

void PhysicsWorld::Impl::RemoveStandalone(Collider& c) {
    ColliderBackend& b = *c.backend_;
    world.removeRigidBody(b.object.get());
    Collider* last = standalone.back();
    standalone[static_cast<std::size_t>(b.listIndex)] = last;
    last->backend_->listIndex = b.listIndex;
    standalone.pop_back();
    b.listIndex = -1;
}

void PhysicsWorld::Impl::BuildBodyShape(Rigidbody& rb) {
    BodyBackend& b = *rb.backend_;
    while (b.compound.getNumChildShapes() > 0) b.compound.removeChildShapeByIndex(b.compound.getNumChildShapes() - 1);
    b.childOwners.clear();
    b.collidersOnOwnTransform =
        std::all_of(b.colliders.begin(), b.colliders.end(), [&](const Collider* c) { return &c->transform() == &rb.transform(); });
    if (b.colliders.empty()) {
        b.body.setCollisionShape(&b.empty);
        return;
    }
    Collider& first = *b.colliders.front();
    if (b.colliders.size() == 1 && &first.gameObject() == &rb.gameObject() && first.center() == glm::vec3(0.0f)) {
        b.body.setCollisionShape(&first.backend_->shape.shape());
        return;
    }
    // Several pieces, or one off the body's origin: a compound of them all, with the pieces of
    // compound colliders flattened so that a contact names its collider.
    for (Collider* c : b.colliders) {
        BulletShape& shape = c->backend_->shape;
        if (shape.pieceCount() > 0) {
            for (int i = 0; i < shape.pieceCount(); ++i) {
                b.compound.addChildShape(btTransform::getIdentity(), &shape.piece(i));
                b.childOwners.push_back(c);
            }
        } else {
            b.compound.addChildShape(btTransform::getIdentity(), &shape.shape());
            b.childOwners.push_back(c);
        }
    }
    b.body.setCollisionShape(&b.compound);
    PlaceBodyChildren(rb);
}

void PhysicsWorld::Impl::PlaceBodyChildren(Rigidbody& rb) {
    BodyBackend& b = *rb.backend_;
    if (b.body.getCollisionShape() != &b.compound) return;
    const Transform& t = rb.transform();
    const glm::quat inverse = glm::inverse(t.rotation());
    const glm::vec3 origin = t.position();
    for (int i = 0; i < b.compound.getNumChildShapes(); ++i) {
        const Collider& c = *b.childOwners[static_cast<std::size_t>(i)];
        const btTransform pose = ColliderPose(c);
        const btTransform local(ToBt(inverse) * pose.getRotation(), ToBt(inverse * (ToGlm(pose.getOrigin()) - origin)));
        b.compound.updateChildTransform(i, local, false);
    }
    b.compound.recalculateLocalAabb();
}

void PhysicsWorld::Impl::ApplyBodySettings(Rigidbody& rb) {
    BodyBackend& b = *rb.backend_;
    btRigidBody& body = b.body;
    const btScalar mass = std::max(rb.mass(), 1.0e-7f);
    btVector3 inertia(mass * 0.1f, mass * 0.1f, mass * 0.1f);
    if (body.getCollisionShape() != &b.empty) body.getCollisionShape()->calculateLocalInertia(mass, inertia);
    body.setMassProps(mass, inertia);
    body.updateInertiaTensor();
    body.setDamping(DampingOf(rb.drag()), DampingOf(rb.angularDrag()));
    if (rb.useGravity()) {
        body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(ToBt(gravity));
    } else {
        body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(btVector3(0, 0, 0));
    }
    const RigidbodyConstraints k = rb.constraints();
    auto free = [&](RigidbodyConstraints flag) { return HasConstraint(k, flag) ? 0.0f : 1.0f; };
    body.setLinearFactor(btVector3(free(RigidbodyConstraints::FreezePositionX), free(RigidbodyConstraints::FreezePositionY),
                                   free(RigidbodyConstraints::FreezePositionZ)));
    body.setAngularFactor(btVector3(free(RigidbodyConstraints::FreezeRotationX), free(RigidbodyConstraints::FreezeRotationY),
                                    free(RigidbodyConstraints::FreezeRotationZ)));
    body.setSleepingThresholds(kSleepLinear, kSleepAngular);
    // Bullet sweeps only convex bodies; a compound relies on its pieces being thick enough.
    const btCollisionShape& shape = *body.getCollisionShape();
    if (shape.isConvex() && b.colliders.size() == 1) {
        const float r = b.colliders.front()->backend_->shape.innerRadius();
        body.setCcdMotionThreshold(r * kCcdMotionFraction);
        body.setCcdSweptSphereRadius(r * kCcdSweptFraction);
    } else {
        body.setCcdMotionThreshold(0.0f);
    }
    body.setFriction(kSurfaceFriction);
    body.setRestitution(0.0f);
    body.setCollisionFlags(0);
    body.setUserPointer(&b);
    TagObject(body, {b.layer, BodyMotion::Dynamic, false, true}, b.serial);
    NameSoleCollider(body);
}

// An object whose contacts all belong to one collider carries that collider's serial in user
// index 3, so that the contact tracker orders its pairs without visiting the collider; 0 (a
// compound, a body without colliders) sends it to ColliderOf for every contact point.
void PhysicsWorld::Impl::NameSoleCollider(btCollisionObject& object) {
    const Collider* sole = object.getCollisionShape()->isCompound() ? nullptr : ColliderOf(object, 0);
    object.setUserIndex3(sole ? static_cast<int>(sole->backend_->serial) : 0);
}

void PhysicsWorld::Impl::AddBody(Rigidbody& rb) {
    BodyBackend& b = *rb.backend_;
    const Transform& t = rb.transform();
    b.owner = &rb;
    b.object = &rb.gameObject();
    b.layer = b.object->layer();
    BuildBodyShape(rb);
    ApplyBodySettings(rb);
    const btTransform pose = PoseOf(t);
    b.body.setWorldTransform(pose);
    b.body.setInterpolationWorldTransform(pose);
    b.body.setLinearVelocity(btVector3(0, 0, 0));
    b.body.setAngularVelocity(btVector3(0, 0, 0));
    b.body.setInterpolationLinearVelocity(btVector3(0, 0, 0));
    b.body.setInterpolationAngularVelocity(btVector3(0, 0, 0));
    b.body.clearForces();
    b.body.forceActivationState(ACTIVE_TAG);
    b.body.setDeactivationTime(0.0f);
    world.addRigidBody(&b.body, kGroup, kMask);
    b.changeCount = t.changeCount();
    b.writtenPosition = t.position();
    b.writtenRotation = t.rotation();
    b.sleepWritten = false;
    b.inWorld = true;
    b.listIndex = static_cast<int>(bodies.size());
    bodies.push_back(&b);
}

void PhysicsWorld::Impl::RemoveBody(Rigidbody& rb) {
    BodyBackend& b = *rb.backend_;
    if (!b.inWorld) return;
    world.removeRigidBody(&b.body);
    BodyBackend* last = bodies.back();
    bodies[static_cast<std::size_t>(b.listIndex)] = last;
    last->listIndex = b.listIndex;
    bodies.pop_back();
    b.listIndex = -1;
    b.inWorld = false;
}

// Brings a live Rigidbody into the world together with its colliders.
void PhysicsWorld::Impl::Settle(Rigidbody& rb) {
    BodyBackend& b = *rb.backend_;
    b.attached = true;
    b.colliders.clear();
    settling = true;
    ForEachOwnCollider(rb.gameObject(), rb, [&](Collider& c) {
        if (!c.isActiveAndEnabled()) return;
        owner->Detach(c);
        owner->Attach(c);
    });
    settling = false;
    if (!rb.isKinematic()) AddBody(rb);
}

// Takes a Rigidbody and all its colliders out of the world.
void PhysicsWorld::Impl::Unsettle(Rigidbody& rb) {
    BodyBackend& b = *rb.backend_;
    ForEachOwnCollider(rb.gameObject(), rb, [&](Collider& c) {
        if (c.backend_ && c.backend_->body == &rb) owner->Detach(c);
    });
    RemoveBody(rb);
    b.colliders.clear();
    b.attached = false;
}

void PhysicsWorld::Impl::SyncStandalone(Collider& c) {
    ColliderBackend& b = *c.backend_;
    btRigidBody& object = *b.object;
    const GameObject& go = c.gameObject();
    if (go.transform().parent() != b.parent) {
        // Moved under another parent: it may belong to another body now.
        owner->Detach(c);
        owner->Attach(c);
        return;
    }
    if (go.layer() != b.layer) {
        b.layer = go.layer();
        world.removeRigidBody(&object);
        TagObject(object, {b.layer, b.motion, c.isTrigger(), false}, b.body ? b.body->backend_->serial : 0);
        world.addRigidBody(&object, kGroup, kMask);
    }
    const Transform& t = go.transform();
    if (t.changeCount() == b.changeCount) return;
    b.changeCount = t.changeCount();
    const glm::vec3 scale = t.lossyScale();
    if (scale != b.scale) {
        b.scale = scale;
        b.shape.SetScale(scale);
    }
    const btTransform pose = ColliderPose(c);
    object.setWorldTransform(pose);
    if (b.motion == BodyMotion::Static) {
        object.setInterpolationWorldTransform(pose);
    } else {
        // A kinematic target: Bullet derives the velocity from the last pose at the step.
        object.activate(true);
    }
    world.updateSingleAabb(&object);
}

void PhysicsWorld::Impl::SyncBody(BodyBackend& b) {
    btRigidBody& body = b.body;
    const GameObject& go = *b.object;
    if (go.layer() != b.layer) {
        b.layer = go.layer();
        world.removeRigidBody(&body);
        TagObject(body, {b.layer, BodyMotion::Dynamic, false, true}, b.serial);
        world.addRigidBody(&body, kGroup, kMask);
        // A new layer may take away what the body rests on (a ball caught by a hole drops
        // through the floor): it must not stay asleep.
        body.activate(true);
    }
    const Transform& t = go.transform();
    const bool moved = t.changeCount() != b.changeCount;
    bool reshaped = false;
    // Colliders on the body's own transform can only have changed with it.
    if (moved || !b.collidersOnOwnTransform) {
        for (Collider* c : b.colliders) {
            ColliderBackend& cb = *c->backend_;
            const Transform& ct = c->transform();
            if (ct.changeCount() == cb.changeCount) continue;
            cb.changeCount = ct.changeCount();
            reshaped = reshaped || &ct != &t;
            const glm::vec3 scale = ct.lossyScale();
            if (scale != cb.scale) {
                cb.scale = scale;
                cb.shape.SetScale(scale);
                reshaped = true;
            }
        }
    }
    if (moved) {
        b.changeCount = t.changeCount();
        const glm::vec3 position = t.position();
        const glm::quat rotation = t.rotation();
        // A write-back followed only by a change of scale is no teleport.
        if (Moved(position, rotation, b.writtenPosition, b.writtenRotation)) {
            const btTransform pose = ToBt(position, rotation);
            body.setWorldTransform(pose);
            body.setInterpolationWorldTransform(pose);
            body.activate(true);
            b.writtenPosition = position;
            b.writtenRotation = rotation;
            b.sleepWritten = false;
        }
    }
    if (reshaped) {
        PlaceBodyChildren(*b.owner);
        ApplyBodySettings(*b.owner);
        body.activate(true);
    }
    world.updateSingleAabb(&body);
}

void PhysicsWorld::Impl::WriteBack(BodyBackend& b) {
    const btRigidBody& body = b.body;
    const int state = body.getActivationState();
    if (state == ISLAND_SLEEPING || state == DISABLE_SIMULATION) {
        if (b.sleepWritten) return;
        b.sleepWritten = true;
    } else {
        b.sleepWritten = false;
    }
    Transform& t = b.object->transform();
    const btTransform& pose = body.getWorldTransform();
    b.writtenPosition = ToGlm(pose.getOrigin());
    b.writtenRotation = glm::normalize(ToGlm(pose.getRotation()));
    t.SetPositionAndRotation(b.writtenPosition, b.writtenRotation);
    b.changeCount = t.changeCount();
    if (b.collidersOnOwnTransform) return;
    for (Collider* c : b.colliders) c->backend_->changeCount = c->transform().changeCount();
}

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) { impl_->owner = this; }

PhysicsWorld::~PhysicsWorld() = default;

glm::vec3 PhysicsWorld::gravity() const { return impl_->gravity; }

void PhysicsWorld::SetGravity(const glm::vec3& gravity) {
    impl_->gravity = gravity;
    impl_->world.setGravity(ToBt(gravity));
    // Bullet only passes the change on to awake bodies.
    for (BodyBackend* b : impl_->bodies)
        if (b->owner->useGravity()) b->body.setGravity(ToBt(gravity));
}

void PhysicsWorld::Attach(Collider& c) {
    Impl& w = *impl_;
    if (!c.backend_) {
        c.backend_ = std::make_unique<ColliderBackend>(c.Describe());
        c.backend_->serial = w.NextSerial();
    }
    ColliderBackend& b = *c.backend_;
    if (b.state != ColliderBackend::State::Out) return;
    Rigidbody* rb = NearestBody(c);
    if (rb && !(rb->backend_ && rb->backend_->attached)) {
        // A body that is waking in this same activation takes the collider in when it settles.
        if (rb->enabled() && rb->gameObject().activeInHierarchy() && !rb->gameObject().destroyRequested()) return;
        rb = nullptr;
    }
    const Transform& t = c.transform();
    b.body = rb;
    b.parent = t.parent();
    b.layer = c.gameObject().layer();
    b.changeCount = t.changeCount();
    b.scale = t.lossyScale();
    b.shape.SetScale(b.scale);
    const bool merges = rb && !rb->isKinematic() && !c.isTrigger() && b.shape.kind() != ShapeKind::TriangleMesh;
    if (merges) {
        b.motion = BodyMotion::Dynamic;
        b.state = ColliderBackend::State::Merged;
        BodyBackend& body = *rb->backend_;
        body.colliders.push_back(&c);
        if (!w.settling && body.inWorld) w.RebuildBody(*rb);
        return;
    }
    b.motion = !rb ? BodyMotion::Static : (rb->isKinematic() ? BodyMotion::Kinematic : BodyMotion::Follower);
    w.AddStandalone(c);
}

void PhysicsWorld::Detach(Collider& c) {
    Impl& w = *impl_;
    if (!c.backend_ || c.backend_->state == ColliderBackend::State::Out) return;
    ColliderBackend& b = *c.backend_;
    w.contacts.Forget(c);
    if (b.state == ColliderBackend::State::Standalone) {
        w.RemoveStandalone(c);
    } else {
        Rigidbody& rb = *b.body;
        BodyBackend& body = *rb.backend_;
        std::erase(body.colliders, &c);
        // When the body goes too (its object is being switched off), it is rebuilt when it returns;
        // until then its contacts no longer name the collider that left.
        if (body.inWorld && !Leaving(rb)) w.RebuildBody(rb);
        else body.body.setUserIndex3(0);
    }
    b.state = ColliderBackend::State::Out;
    b.body = nullptr;
}

void PhysicsWorld::Reshape(Collider& c) {
    const bool attached = c.backend_ && c.backend_->state != ColliderBackend::State::Out;
    Detach(c);
    c.backend_.reset();
    if (attached) Attach(c);
}

void PhysicsWorld::Attach(Rigidbody& rb) {
    if (!rb.backend_) {
        rb.backend_ = std::make_unique<BodyBackend>();
        rb.backend_->serial = impl_->NextSerial();
    }
    if (rb.backend_->attached) return;
    impl_->Settle(rb);
}

void PhysicsWorld::Detach(Rigidbody& rb) {
    if (!rb.backend_ || !rb.backend_->attached) return;
    impl_->Unsettle(rb);
    // Colliders that stay behind, on objects that remain active, become static.
    ForEachOwnCollider(rb.gameObject(), rb, [&](Collider& c) {
        if (!Leaving(c)) Attach(c);
    });
}

void PhysicsWorld::Reconfigure(Rigidbody& rb) {
    if (!rb.backend_ || !rb.backend_->attached) return;
    if (rb.isKinematic() == rb.backend_->inWorld) {
        impl_->Unsettle(rb);
        impl_->Settle(rb);
    } else if (rb.backend_->inWorld) {
        impl_->ApplyBodySettings(rb);
        rb.backend_->body.activate(true);
    }
}

void PhysicsWorld::SyncTransforms() {
    Impl& w = *impl_;
    // Backwards: a collider that moves to another body leaves its slot to one already synced.
    for (std::size_t i = w.standalone.size(); i-- > 0;)
        if (i < w.standalone.size()) w.SyncStandalone(*w.standalone[i]);
    for (std::size_t i = 0; i < w.bodies.size(); ++i) w.SyncBody(*w.bodies[i]);
}

void PhysicsWorld::FixedStep(Engine&, float step) {
    if (!(step > 0.0f)) return;
    Impl& w = *impl_;
    SyncTransforms();
    w.world.stepSimulation(step, 0, step);
    for (BodyBackend* b : w.bodies) Impl::WriteBack(*b);
    w.contacts.Collect(w.dispatcher);
    w.contacts.Dispatch();
}

void PhysicsWorld::ResetSimulationState() {
    Impl& w = *impl_;
    SyncTransforms();
    const btCollisionObjectArray& inWorld = w.world.getCollisionObjectArray();
    std::vector<btRigidBody*>& objects = w.resetOrder;
    objects.clear();
    for (int i = 0; i < inWorld.size(); ++i) objects.push_back(btRigidBody::upcast(inWorld[i]));
    auto serialOf = [](const btRigidBody* object) {
        if (ObjectTag::Unpack(object->getUserIndex()).body)
            return static_cast<const BodyBackend*>(object->getUserPointer())->serial;
        return static_cast<const Collider*>(object->getUserPointer())->backend_->serial;
    };
    std::sort(objects.begin(), objects.end(),
              [&](const btRigidBody* a, const btRigidBody* b) { return serialOf(a) < serialOf(b); });
    for (btRigidBody* object : objects) w.world.removeRigidBody(object);
    // With no proxy left, the broadphase starts its trees, stages and cleanup cursor afresh.
    w.broadphase.resetPool(&w.dispatcher);
    w.solver.reset();
    for (btRigidBody* object : objects) {
        // Awake and with no idle time counted, as an object that has just joined; one put to
        // sleep stays asleep.
        const int state = object->getActivationState();
        if (!object->isStaticObject() && (state == ACTIVE_TAG || state == WANTS_DEACTIVATION)) {
            object->forceActivationState(ACTIVE_TAG);
            object->setDeactivationTime(0.0f);
        }
        w.world.addRigidBody(object, kGroup, kMask);
    }

    std::sort(w.standalone.begin(), w.standalone.end(),
              [](const Collider* a, const Collider* b) { return a->backend_->serial < b->backend_->serial; });
    for (std::size_t i = 0; i < w.standalone.size(); ++i) w.standalone[i]->backend_->listIndex = static_cast<int>(i);
    std::sort(w.bodies.begin(), w.bodies.end(),
              [](const BodyBackend* a, const BodyBackend* b) { return a->serial < b->serial; });
    for (std::size_t i = 0; i < w.bodies.size(); ++i) w.bodies[i]->listIndex = static_cast<int>(i);
}

std::optional<RaycastHit> PhysicsWorld::Raycast(const Ray& ray, float maxDistance, std::uint32_t layerMask,
                                                bool hitTriggers) {
    const float length = glm::length(ray.direction);
    if (!(length > 0.0f) || !(maxDistance > 0.0f)) return std::nullopt;
    SyncTransforms();
    const glm::vec3 direction = ray.direction / length;
    const float reach = std::min(maxDistance, kMaxRayDistance);
    const btVector3 from = ToBt(ray.origin), to = ToBt(ray.origin + direction * reach);
    ClosestRay callback(from, to, layerMask, hitTriggers);
    impl_->world.rayTest(from, to, callback);
    if (!callback.hasHit()) return std::nullopt;
    return MakeHit(*callback.m_collisionObject, callback.child, ray.origin, direction,
                   callback.m_closestHitFraction * reach, callback.m_hitNormalWorld);
}

void PhysicsWorld::RaycastAll(const Ray& ray, float maxDistance, std::uint32_t layerMask, bool hitTriggers,
                              std::vector<RaycastHit>& hits) {
    hits.clear();
    const float length = glm::length(ray.direction);
    if (!(length > 0.0f) || !(maxDistance > 0.0f)) return;
    SyncTransforms();
    const glm::vec3 direction = ray.direction / length;
    const float reach = std::min(maxDistance, kMaxRayDistance);
    const btVector3 from = ToBt(ray.origin), to = ToBt(ray.origin + direction * reach);
    AllRays callback(layerMask, hitTriggers, impl_->rayHits);
    impl_->world.rayTest(from, to, callback);
    std::sort(impl_->rayHits.begin(), impl_->rayHits.end(),
              [](const AllRays::Hit& a, const AllRays::Hit& b) { return a.fraction < b.fraction; });
    for (const AllRays::Hit& h : impl_->rayHits)
        hits.push_back(MakeHit(*h.object, h.child, ray.origin, direction, h.fraction * reach, h.normal));
}

}  // namespace platform
