// The hinged lid over the end of a shooter's pipe, made by the level for each turret of a shooter
// level. It stands on the floor under the pipe end, swings open when its sequence's shooters
// start and shuts when its own shooter has run dry. Both swings run on game time.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/resources/field_range.h"
#include "platform/tween/ease.h"

namespace platform {
class Transform;
}  // namespace platform

namespace ballroute {

class LevelController;

class PipeEndCoverController final : public platform::Component {
public:
    // Turned about its local up axis.
    platform::Ref<platform::Transform> hinge;
    float hingeMovementDuration = 0.25f;
    platform::Ease hingeMovementEase = platform::Ease::OutElastic;
    // Degrees the lid opens by.
    float hingeRotationAmount = 200.0f;
    int sequence = 0;

    // Run-time state, not content.
    platform::Ref<LevelController> level;

    template <class V>
    void fields(V& v) {
        v("hinge", hinge);
        v("hingeMovementDuration", hingeMovementDuration, platform::Range(0.0f, 60.0f));
        v("hingeMovementEase", hingeMovementEase);
        v("hingeRotationAmount", hingeRotationAmount, platform::Range(-360.0f, 360.0f));
        v("sequence", sequence, platform::Range(0, 1000));
    }

    // On the floor under position, turned as rotation.
    void InitPipeEndCover(LevelController& owner, const glm::vec3& position, const glm::quat& rotation,
                          int coverSequence);
    void OpenCover();
    void CloseCover();
};

}  // namespace ballroute
