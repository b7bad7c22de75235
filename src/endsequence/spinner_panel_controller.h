// Turns the image of the waiting panel shown while the publisher SDK gets ready. It turns on real
// time, so it keeps going while the game clock is stopped.
#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace platform {
class Image;
}

namespace ballroute {

class SpinnerPanelController final : public platform::Component {
public:
    platform::Ref<platform::Image> spinner;
    // Degrees per second about the image's own z axis.
    float spinnerRotationSpeed = 1.0f;

    template <class V>
    void fields(V& v) {
        v("spinner", spinner);
        v("spinnerRotationSpeed", spinnerRotationSpeed);
    }

    void Update() override;
};

}  // namespace ballroute
