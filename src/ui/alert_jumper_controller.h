// Makes a badge hop upwards once every three seconds, on real time, so that it keeps moving while
// the game clock stands still.
#pragma once

#include <glm/vec2.hpp>

#include "platform/core/component.h"
#include "platform/resources/field_range.h"
#include "platform/core/handle.h"
#include "platform/tween/tween_handle.h"

namespace platform {
class RectTransform;
}

namespace ballroute {

class AlertJumperController final : public platform::Component {
public:
    platform::Ref<platform::RectTransform> rect;
    glm::vec2 startPos{0.0f};
    float jumpAmount = 25.0f;

    template <class V>
    void fields(V& v) {
        v("jumpAmount", jumpAmount, platform::Range(-1000.0f, 1000.0f));
    }

    void Awake() override;
    void Start() override;

private:
    void DoJumpCycle();

    platform::TweenHandle jump_;
};

}  // namespace ballroute
