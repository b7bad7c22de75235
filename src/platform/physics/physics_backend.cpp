/*
 * Links Bullet's collision objects back to the engine's colliders through their user fields.
 * TagObject writes the packed tag and the body serial, which the pair filter and the ray test read
 * without visiting a collider. ColliderOf uses the tag's body bit to choose how to read the user
 * pointer, and MakeHit builds on it, so an object's tag and pointer must be set to match.
 */
#include "platform/physics/physics_backend.h"

#include "platform/core/transform.h"
#include "platform/physics/bullet_math.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_layers.h"

namespace platform {

void TagObject(btCollisionObject& object, const ObjectTag& tag, std::uint32_t bodySerial) {
    object.setUserIndex(tag.Pack());
    object.setUserIndex2(static_cast<int>(bodySerial));
}

bool PairFilter::Allows(const btCollisionObject& a, const btCollisionObject& b) {
    const ObjectTag ta = ObjectTag::Unpack(a.getUserIndex());
    const ObjectTag tb = ObjectTag::Unpack(b.getUserIndex());
    if (!LayersCollide(ta.layer, tb.layer)) return false;
    // Serial 0 means no body, so two bodiless objects are not mistaken for parts of one.
    if (a.getUserIndex2() != 0 && a.getUserIndex2() == b.getUserIndex2()) return false;
    if (ta.trigger || tb.trigger) return ta.motion != BodyMotion::Static || tb.motion != BodyMotion::Static;
    return ta.motion == BodyMotion::Dynamic || tb.motion == BodyMotion::Dynamic;
}

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const {
    return Allows(*static_cast<const btCollisionObject*>(proxy0->m_clientObject),
                  *static_cast<const btCollisionObject*>(proxy1->m_clientObject));
}

Collider* BodyBackend::ColliderAt(int child) const {
    if (childOwners.empty()) return colliders.empty() ? nullptr : colliders.front();
    // An index outside the list, such as the -1 a ray reports without shape info, falls back to
    // the first child's owner.
    if (child < 0 || child >= static_cast<int>(childOwners.size())) return childOwners.front();
    return childOwners[static_cast<std::size_t>(child)];
}

Collider* ColliderOf(const btCollisionObject& object, int child) {
    if (ObjectTag::Unpack(object.getUserIndex()).body)
        return static_cast<const BodyBackend*>(object.getUserPointer())->ColliderAt(child);
    return static_cast<Collider*>(object.getUserPointer());
}

btTransform ColliderPose(const Collider& collider) {
    const Transform& t = collider.transform();
    const glm::quat rotation = t.rotation();
    // With centre (1, 0, 0) and scale 2 the shape sits 2 units along the object's rotated x axis.
    return ToBt(t.position() + rotation * (collider.center() * t.lossyScale()), rotation);
}

bool RayMeets(const btBroadphaseProxy& proxy, std::uint32_t layerMask, bool hitTriggers) {
    const ObjectTag tag = ObjectTag::Unpack(static_cast<const btCollisionObject*>(proxy.m_clientObject)->getUserIndex());
    return ((layerMask >> tag.layer) & 1u) != 0 && (hitTriggers || !tag.trigger);
}

RaycastHit MakeHit(const btCollisionObject& object, int child, const glm::vec3& origin, const glm::vec3& direction,
                   float distance, const btVector3& normal) {
    RaycastHit hit;
    hit.distance = distance;
    hit.point = origin + direction * distance;
    // A near-zero normal is passed on as it is, since normalizing would divide by its length.
    hit.normal = ToGlm(normal.fuzzyZero() ? normal : normal.normalized());
    hit.collider = ColliderOf(object, child);
    hit.gameObject = hit.collider ? &hit.collider->gameObject() : nullptr;
    hit.rigidbody = hit.collider ? hit.collider->attachedRigidbody() : nullptr;
    return hit;
}

}  // namespace platform
