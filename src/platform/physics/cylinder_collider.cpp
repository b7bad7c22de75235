/*
 * Each setter stores its value before it calls ShapeChanged, so a Describe made from there on sees
 * the new size; changing all three signals three times.
 */
#include "platform/physics/cylinder_collider.h"

namespace platform {

void CylinderCollider::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}

void CylinderCollider::SetHeight(float height) {
    height_ = height;
    ShapeChanged();
}

void CylinderCollider::SetDirection(int direction) {
    direction_ = direction;
    ShapeChanged();
}

ShapeDesc CylinderCollider::Describe() const {
    ShapeDesc desc;
    desc.kind = ShapeKind::Cylinder;
    desc.radius = radius_;
    desc.height = height_;
    desc.direction = direction_;
    return desc;
}

}  // namespace platform
