/*
 * Creates pipe-end covers under the level, slides the camera base to a requested position with one
 * tween held in slide_, and resets the input and play flags that let the player press Go again.
 */
#include "flow/sequence_transitions.h"

#include <utility>

#include "elements/pipe_end_cover_controller.h"
#include "flow/game_manager.h"
#include "level/level_controller.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/tween/tween_scheduler.h"

namespace ballroute {

PipeEndCoverController* SequenceTransitions::InstantiatePipeEndCover(LevelController& level) {
    if (!pipeEndCoverPrefab) return nullptr;
    platform::GameObject& copy = pipeEndCoverPrefab.Instantiate(engine().scene(), &level.transform());
    return copy.GetComponent<PipeEndCoverController>();
}

glm::vec3 SequenceTransitions::CameraBasePosition() const {
    return game_.camBaseTransform ? game_.camBaseTransform->position() : glm::vec3(0.0f);
}

void SequenceTransitions::SlideCameraBaseTo(const glm::vec3& position, std::function<void()> arrived) {
    // One slide at a time: an earlier one is stopped so that two tweens do not pull the base to
    // different places.
    slide_.Kill();
    if (!game_.camBaseTransform) {
        // With no base to move, the callback runs at once, so the caller's next step still
        // happens.
        if (arrived) arrived();
        return;
    }
    slide_ = engine()
                 .system<platform::TweenScheduler>()
                 .Move(*game_.camBaseTransform, position, sequenceTransitionDuration)
                 .SetEase(sequenceTransitionEase)
                 .OnComplete(std::move(arrived));
}

void SequenceTransitions::AllowPlayForNextSequence() {
    game_.input.allowPartMovement = true;
    game_.play.goButtonPressed = false;
}

void SequenceTransitions::CancelSlide() { slide_.Kill(); }

}  // namespace ballroute
