// A sphere collider; a non-uniform scale grows it by its largest axis.
#pragma once

#include "platform/physics/collider.h"

namespace platform {

class SphereCollider final : public Collider {
public:
    template <class V>
    void fields(V& v) {
        Collider::fields(v);
        v("radius", radius_);
    }

    float radius() const { return radius_; }
    void SetRadius(float radius);

    ShapeDesc Describe() const override;

private:
    float radius_ = 0.5f;
};

}  // namespace platform
