/*
 * Keeps a capsule's dimensions and describes them for the shape builder.
 */
#include "platform/physics/capsule_collider.h"

namespace platform {

void CapsuleCollider::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    height_ = height;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int direction) {
    direction_ = direction;
    ShapeChanged();
}

// height includes both caps: height 2 with radius 0.5 leaves a straight part of 1, and BulletShape
// stops that part at 0.
ShapeDesc CapsuleCollider::Describe() const {
    ShapeDesc desc;
    desc.kind = ShapeKind::Capsule;
    desc.radius = radius_;
    desc.height = height_;
    desc.direction = direction_;
    return desc;
}

}  // namespace platform
