/*
 * Holds the dimensions shared by the axial shapes and reports each change through ShapeChanged.
 */
#include "platform/physics/axial_collider.h"

namespace platform {

void AxialCollider::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}

void AxialCollider::SetHeight(float height) {
    height_ = height;
    ShapeChanged();
}

// Stored as given; BulletShape clamps it to 0..2, so 5 lies along z.
void AxialCollider::SetDirection(int direction) {
    direction_ = direction;
    ShapeChanged();
}

ShapeDesc AxialCollider::Describe() const {
    ShapeDesc desc;
    desc.kind = kind_;
    desc.radius = radius_;
    desc.height = height_;
    desc.direction = direction_;
    return desc;
}

}  // namespace platform
