/*
 * Keeps a box's full edge lengths, not half extents, and reports each change through ShapeChanged.
 */
#include "platform/physics/box_collider.h"

namespace platform {

void BoxCollider::SetSize(const glm::vec3& size) {
    size_ = size;
    ShapeChanged();
}

ShapeDesc BoxCollider::Describe() const {
    ShapeDesc desc;
    desc.kind = ShapeKind::Box;
    desc.size = size_;
    return desc;
}

}  // namespace platform
