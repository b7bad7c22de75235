// The base of the round colliders that lie along one axis, direction (0 x, 1 y, 2 z): capsules
// (round caps, counted in height) and cylinders (flat ends). The radius grows with the larger of
// the two cross axes of the scale, the height with the axis.
#pragma once

#include "platform/physics/collider.h"

namespace platform {

class AxialCollider : public Collider {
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

protected:
    AxialCollider(ShapeKind kind, float height) : kind_(kind), height_(height) {}

private:
    ShapeKind kind_;
    float radius_ = 0.5f;
    float height_;
    int direction_ = 1;
};

class CapsuleCollider final : public AxialCollider {
public:
    CapsuleCollider() : AxialCollider(ShapeKind::Capsule, 2.0f) {}
};

class CylinderCollider final : public AxialCollider {
public:
    CylinderCollider() : AxialCollider(ShapeKind::Cylinder, 1.0f) {}
};

}  // namespace platform
