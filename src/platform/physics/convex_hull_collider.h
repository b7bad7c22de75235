// A convex collider: the hull of a set of points in the object's own space.
#pragma once

#include <vector>

#include "platform/physics/collider.h"

namespace platform {

class ConvexHullCollider final : public Collider {
public:
    template <class V>
    void fields(V& v) {
        Collider::fields(v);
        v("points", points_);
    }

    const std::vector<glm::vec3>& points() const { return points_; }
    void SetPoints(std::vector<glm::vec3> points);

    ShapeDesc Describe() const override;

private:
    std::vector<glm::vec3> points_;
};

}  // namespace platform
