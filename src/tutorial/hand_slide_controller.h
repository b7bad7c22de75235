// A looping left-right finger hint on the interface: while its object is shown the hand moves
// between the two boundaries and back, on game time.
#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace platform {
class RectTransform;
}

namespace ballroute {

class HandSlideController final : public platform::Component {
public:
    platform::Ref<platform::RectTransform> handContainer;
    platform::Ref<platform::RectTransform> leftBoundary;
    platform::Ref<platform::RectTransform> rightBoundary;
    // Seconds of one pass.
    float cycleDuration = 1.0f;

    template <class V>
    void fields(V& v) {
        v("handContainer", handContainer);
        v("leftBoundary", leftBoundary);
        v("rightBoundary", rightBoundary);
        v("cycleDuration", cycleDuration);
    }

    void OnEnable() override;
    void OnDisable() override;

private:
    void Pass(bool towardsRight);
};

}  // namespace ballroute
