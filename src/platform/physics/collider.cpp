/*
 * Connects a collider component to the physics world and answers queries about this one shape.
 * Enabling finds the world and attaches, disabling detaches, and changes to the trigger flag or
 * center re-attach a collider that is already in. Queries first check that the backend is in the
 * world, then sync transforms before reading the pose, so that they see recent moves.
 */
#include "platform/physics/collider.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/physics/bullet_math.h"
#include "platform/physics/physics_backend.h"
#include "platform/physics/physics_world.h"

namespace platform {
namespace {

bool InWorld(const ColliderBackend* b) { return b && b->state != ColliderBackend::State::Out; }

// The pose of the shape now: its own object's while it stands alone, else from its transform.
btTransform ShapePose(const Collider& c, const ColliderBackend& b) {
    return b.state == ColliderBackend::State::Standalone ? b.object->getWorldTransform() : ColliderPose(c);
}

}  // namespace

// Defined here because destroying backend_ needs the complete ColliderBackend, which the header
// only declares.
Collider::Collider() = default;
Collider::~Collider() = default;

void Collider::OnEnable() {
    world_ = engine().FindSystem<PhysicsWorld>();
    if (world_) world_->Attach(*this);
}

void Collider::OnDisable() {
    if (world_) world_->Detach(*this);
}

void Collider::SetIsTrigger(bool trigger) {
    if (isTrigger_ == trigger) return;
    isTrigger_ = trigger;
    // Outside the world the new flag is just stored.
    if (world_ && InWorld(backend_.get())) {
        world_->Detach(*this);
        world_->Attach(*this);
    }
}

void Collider::SetCenter(const glm::vec3& center) {
    center_ = center;
    if (world_ && InWorld(backend_.get())) {
        world_->Detach(*this);
        world_->Attach(*this);
    }
}

void Collider::ShapeChanged() {
    // With no world to rebuild it, the backend is dropped, as its shape was made from the old
    // values.
    if (world_) world_->Reshape(*this);
    else backend_.reset();
}

Rigidbody* Collider::attachedRigidbody() const { return InWorld(backend_.get()) ? backend_->body : nullptr; }

Bounds Collider::bounds() const {
    if (!InWorld(backend_.get())) return {transform().position(), transform().position()};
    if (world_) world_->SyncTransforms();
    btVector3 min, max;
    backend_->shape.shape().getAabb(ShapePose(*this, *backend_), min, max);
    return {ToGlm(min), ToGlm(max)};
}

std::optional<RaycastHit> Collider::Raycast(const Ray& ray, float maxDistance) const {
    const float length = glm::length(ray.direction);
    // Written as negated comparisons so that NaN is rejected along with zero and negative values.
    if (!InWorld(backend_.get()) || !(length > 0.0f) || !(maxDistance > 0.0f)) return std::nullopt;
    if (world_) world_->SyncTransforms();
    const glm::vec3 direction = ray.direction / length;
    const float reach = std::min(maxDistance, PhysicsWorld::kMaxRayDistance);
    const btVector3 from = ToBt(ray.origin), to = ToBt(ray.origin + direction * reach);
    btCollisionWorld::ClosestRayResultCallback callback(from, to);
    callback.m_flags = kRayFlags;
    // A temporary object lets Bullet test this shape alone, without searching the world. It
    // carries this collider as its user pointer, as the hit is built from the probe.
    btCollisionObject probe;
    const btTransform pose = ShapePose(*this, *backend_);
    probe.setCollisionShape(const_cast<btCollisionShape*>(&backend_->shape.shape()));
    probe.setWorldTransform(pose);
    probe.setUserPointer(const_cast<Collider*>(this));
    probe.setUserIndex(ObjectTag{}.Pack());
    btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), from), btTransform(btQuaternion::getIdentity(), to),
                                    &probe, &backend_->shape.shape(), pose, callback);
    if (!callback.hasHit()) return std::nullopt;
    // The hit fraction runs from 0 to 1 along the capped ray: 0.2 of a reach of 50 is a distance
    // of 10.
    return MakeHit(probe, -1, ray.origin, direction, callback.m_closestHitFraction * reach, callback.m_hitNormalWorld);
}

}  // namespace platform
