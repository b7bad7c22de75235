// A capsule collider: a cylinder with round caps, the caps counted in height. It lies along
// direction (0 x, 1 y, 2 z); the radius grows with the larger of the two cross axes of the scale,
// the height with the axis.
#pragma once

#include "platform/physics/collider.h"

namespace platform {

class CapsuleCollider final : public Collider {
public:
    template <class V>
    void fields(V& v) {
        Collider::fields(v);
        v("radius", radius_);
        v("height", height_);
        v("direction", direction_);
    }

    float radius() const { return radius_; }
    void SetRadius(float radius);
    float height() const { return height_; }
    void SetHeight(float height);
    int direction() const { return direction_; }
    void SetDirection(int direction);

    ShapeDesc Describe() const override;

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

}  // namespace platform
