/*
 * Moves one obstacle in repeated actions. InitPart places an ungrouped part and starts a timer
 * chain in which each DoAction books the next; a part claimed through InitGroupControlledAction
 * does one action per call and books nothing. Two flags remember whether the next turn or move
 * goes back.
 */
#include "endsequence/end_sequence_part_controller.h"

#include "endsequence/end_sequence_part_group_controller.h"
#include "level/level_controller.h"
#include "platform/core/engine.h"
#include "platform/core/transform.h"
#include "platform/render/mesh_renderer.h"
#include "platform/tween/tween_scheduler.h"

namespace ballroute {
namespace {

constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};
constexpr std::size_t kPartColorIndex = 2;
// Between the end of one action's tween and the next action, so that they never overlap.
constexpr float kActionGap = 0.05f;

}  // namespace

void EndSequencePartController::InitPart(LevelController& owner) {
    level = &owner;
    // Needs at least three ball colours; otherwise the meshes keep theirs.
    if (owner.colorScheme.ballColors.size() > kPartColorIndex)
        for (const auto& mesh : meshes)
            if (mesh) mesh->material().SetColor("_Color", owner.colorScheme.ballColors[kPartColorIndex]);
    if (groupControlled || !partAnimationEnabled) return;
    ApplyStartingPlacement();
    engine().system<platform::TweenScheduler>()
        .DelayedCall(startingDelay, [this] { DoAction(); })
        .SetUnscaled()
        .SetTarget(*this);
}

void EndSequencePartController::InitGroupControlledAction(EndSequencePartGroupController& group, float rotation,
                                                          float rotationChange, RotationMode mode,
                                                          const glm::vec3& position, const glm::vec3& positionChange) {
    groupController = &group;
    startingRotation = rotation;
    rotationChangeValue = rotationChange;
    rotationMode = mode;
    startingPosition = position;
    positionChangeValue = positionChange;
    // From here on InitPart only colours the part and DoAction no longer books a follow-up.
    groupControlled = true;
    changeDuration = group.changeDuration;
    changeEase = group.changeEase;
    ApplyStartingPlacement();
}

void EndSequencePartController::ApplyStartingPlacement() {
    // Adds to the present placement, so a second call would shift the part again. The turn comes
    // first and the offset follows the turned axes: after 90 degrees, an offset along x runs along
    // the part's new x.
    if (startingRotation != 0.0f) transform().Rotate(kUp, startingRotation, platform::Space::Self);
    if (startingPosition != glm::vec3(0.0f)) transform().Translate(startingPosition, platform::Space::Self);
}

void EndSequencePartController::DoAction() {
    auto& tweens = engine().system<platform::TweenScheduler>();
    tweens.KillTweensOf(transform());
    if (rotationChangeValue != 0.0f) {
        // With 45 degrees, Alternating gives 45, -45, 45, while Continuous keeps adding 45.
        const bool back = rotationMode == RotationMode::Alternating && currentRotationState;
        tweens.RotateBy(transform(), kUp, back ? -rotationChangeValue : rotationChangeValue, changeDuration,
                        platform::Space::Self)
            .SetEase(changeEase);
        if (rotationMode == RotationMode::Alternating) currentRotationState = !currentRotationState;
    }
    if (positionChangeValue != glm::vec3(0.0f)) {
        // The target is measured from where the part stands now, so the earlier move has to be
        // finished for out and back to cancel.
        const glm::vec3 offset = currentPositionState ? -positionChangeValue : positionChangeValue;
        tweens.LocalMove(transform(), transform().localPosition() + offset, changeDuration).SetEase(changeEase);
        currentPositionState = !currentPositionState;
    }
    // The default settings wait 0.5 + 0 + 0.05 = 0.55 seconds.
    if (!groupControlled)
        tweens.DelayedCall(changeDuration + afterChangeDelay + kActionGap, [this] { DoAction(); })
            .SetUnscaled()
            .SetTarget(*this);
}

}  // namespace ballroute
