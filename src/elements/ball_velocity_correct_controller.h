// A trigger volume on a movable part of a shooter level that straightens balls running along the
// part: a ball that enters from the part's inner side leaves along this object's forward axis at
// the speed it had. Balls entering from the outer side are left alone.
#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace platform {
class MeshRenderer;
class Transform;
}  // namespace platform

namespace ballroute {

class BallVelocityCorrectController final : public platform::Component {
public:
    // The corrector's shape, hidden at start.
    platform::Ref<platform::MeshRenderer> mesh;
    // The centre of the part that carries the corrector.
    platform::Ref<platform::Transform> partCenterPoint;

    template <class V>
    void fields(V& v) {
        v("mesh", mesh);
        v("partCenterPoint", partCenterPoint);
        v("distanceFromCenterPoint", distanceFromCenterPoint);
    }

    void Start() override;
    void OnTriggerEnter(platform::Collider& other) override;

private:
    // From this corrector to partCenterPoint, in world units: nearer balls are on the inner side.
    float distanceFromCenterPoint = 0.0f;
};

}  // namespace ballroute
