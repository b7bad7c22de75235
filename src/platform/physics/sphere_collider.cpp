/*
 * Holds a sphere's radius and describes it as a ShapeDesc, calling ShapeChanged after every radius
 * change.
 */
#include "platform/physics/sphere_collider.h"

namespace platform {

void SphereCollider::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}

ShapeDesc SphereCollider::Describe() const {
    ShapeDesc desc;
    desc.kind = ShapeKind::Sphere;
    desc.radius = radius_;
    return desc;
}

}  // namespace platform
