// A box collider: size along the object's own axes, centred on center.
#pragma once

#include "platform/physics/collider.h"

namespace platform {

class BoxCollider final : public Collider {
public:
    template <class V>
    void fields(V& v) {
        Collider::fields(v);
        v("size", size_);
    }

    glm::vec3 size() const { return size_; }
    void SetSize(const glm::vec3& size);

    ShapeDesc Describe() const override;

private:
    glm::vec3 size_{1.0f};
};

}  // namespace platform
