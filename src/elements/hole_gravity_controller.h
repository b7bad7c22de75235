// Pulls a ball that is inside a hole down towards the catcher, harder when the game runs slowly
// so that a slowed game does not leave balls hanging in the hole.
#pragma once

#include "platform/core/component.h"

namespace ballroute {

class HoleGravityController final : public platform::Component {
public:
    float gravityForce = 10.0f;

    template <class V>
    void fields(V& v) {
        v("gravityForce", gravityForce);
    }

    void OnTriggerStay(platform::Collider& other) override;
};

}  // namespace ballroute
