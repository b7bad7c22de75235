// The volume at the bottom of a hole: takes the ball out of play and has the hole count it.
#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace ballroute {

class HoleController;

class BallCatcherController final : public platform::Component {
public:
    platform::Ref<HoleController> parentHole;

    template <class V>
    void fields(V& v) {
        v("parentHole", parentHole);
    }

    void OnTriggerEnter(platform::Collider& other) override;
};

}  // namespace ballroute
