/*
 * Keeps the hull's points and copies them into a shape description, from which the physics world
 * builds the collider's backend.
 */
#include "platform/physics/convex_hull_collider.h"

namespace platform {

void ConvexHullCollider::SetPoints(std::vector<glm::vec3> points) {
    points_ = std::move(points);
    ShapeChanged();
}

ShapeDesc ConvexHullCollider::Describe() const {
    ShapeDesc desc;
    desc.kind = ShapeKind::ConvexHull;
    desc.points = points_;
    return desc;
}

}  // namespace platform
