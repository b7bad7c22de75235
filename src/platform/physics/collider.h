// The base of every collider kind. A collider is part of the physics world while it is enabled
// on an active object: static on its own, moving with the nearest Rigidbody above it otherwise.
// It collides as its object's layer and follows its transform, scale included.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include <glm/vec3.hpp>

#include "platform/core/component.h"
#include "platform/physics/bounds.h"
#include "platform/physics/collision.h"
#include "platform/physics/ray.h"
#include "platform/physics/shape_desc.h"
#include "platform/resources/field_range.h"

namespace platform {

class PhysicsWorld;
class Rigidbody;
struct ColliderBackend;

class Collider : public Component {
public:
    ~Collider() override;

    template <class V>
    void fields(V& v) {
        v("isTrigger", isTrigger_);
        v("center", center_);
        v("friction", friction_, Range(0.0f, 1.0f));
    }

    // A trigger reports the colliders inside it and stops nothing.
    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);
    // Offset of the shape from the object's origin, in the object's own (scaled) space.
    glm::vec3 center() const { return center_; }
    void SetCenter(const glm::vec3& center);
    // The friction a ball meets on this surface (slick pipe walls keep a fast stream going).
    // Honoured on colliders that stand on their own, without a Rigidbody: level surfaces and parts.
    float friction() const { return friction_; }

    // The body this collider moves with, while it is in the world.
    Rigidbody* attachedRigidbody() const;
    // World-space box around the shape; empty at the object's position while out of the world.
    Bounds bounds() const;
    // The closest hit of the ray on this collider alone, within maxDistance.
    std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance) const;

    // The geometry of this kind in its own unscaled space.
    virtual ShapeDesc Describe() const = 0;

    void OnEnable() override;
    void OnDisable() override;

protected:
    Collider();
    // Kinds call this when a shape parameter changes, so that the world rebuilds the shape.
    void ShapeChanged();

private:
    friend class PhysicsWorld;
    friend class ContactTracker;

    bool isTrigger_ = false;
    glm::vec3 center_{0.0f};
    float friction_ = 0.6f;
    PhysicsWorld* world_ = nullptr;
    std::unique_ptr<ColliderBackend> backend_;
};

}  // namespace platform
