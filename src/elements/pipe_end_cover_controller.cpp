/*
 * Places the lid and swings its hinge between two local angles by tween. InitPipeEndCover stores
 * the level and sequence; opening and closing need only the hinge and do nothing without one.
 */
#include "elements/pipe_end_cover_controller.h"

#include "level/level_controller.h"
#include "platform/core/engine.h"
#include "platform/core/transform.h"
#include "platform/tween/tween_scheduler.h"

namespace ballroute {

void PipeEndCoverController::InitPipeEndCover(LevelController& owner, const glm::vec3& position,
                                              const glm::quat& rotation, int coverSequence) {
    level = &owner;
    sequence = coverSequence;
    // Height is dropped: a pipe end at (3, 5, -2) puts the cover at (3, 0, -2).
    transform().SetPositionAndRotation({position.x, 0.0f, position.z}, rotation);
}

void PipeEndCoverController::OpenCover() {
    if (!hinge) return;
    engine()
        .system<platform::TweenScheduler>()
        .LocalRotate(*hinge, {0.0f, -hingeRotationAmount, 0.0f}, hingeMovementDuration)
        .SetEase(hingeMovementEase);
}

void PipeEndCoverController::CloseCover() {
    // Returns to zero local rotation, the closed pose, whatever angle OpenCover used.
    if (!hinge) return;
    engine()
        .system<platform::TweenScheduler>()
        .LocalRotate(*hinge, glm::vec3(0.0f), hingeMovementDuration)
        .SetEase(hingeMovementEase);
}

}  // namespace ballroute
