// The trigger volume in a bucket or at a pipe mouth where a sequence's balls end. Every ball that
// enters counts as captured, through the shooter the receiver belongs to; a ball that bounces out
// of a bucket and falls back in counts again. A pipe receiver hides the ball; a bucket keeps it,
// and lets it come to rest there.
#pragma once

#include "elements/turret_mode.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace platform {
class Collider;
}  // namespace platform

namespace ballroute {

class BallTurretController;

class BallReceiverTriggerController final : public platform::Component {
public:
    ReceiverMode receiverMode = ReceiverMode::Pipe;
    // The turret that reports the capture.
    platform::Ref<BallTurretController> parent;

    template <class V>
    void fields(V& v) {
        v("receiverMode", receiverMode);
        v("parent", parent);
    }

    void OnTriggerEnter(platform::Collider& other) override;
};

}  // namespace ballroute
