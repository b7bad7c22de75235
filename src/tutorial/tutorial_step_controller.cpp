/*
 * Plays one step's looping demonstration and judges whether its part is in place. Activation shows
 * the object, starts the movement and tells the game; deactivation stops the movement and hides
 * it. Each cycle rewinds its target, tweens it once, waits and begins again, with stepTween
 * holding whichever phase is running.
 */
#include "tutorial/tutorial_step_controller.h"

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include "level/level_controller.h"
#include "level/movable_part_controller.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/tween/tween_scheduler.h"
#include "tutorial/tutorial_controller.h"

namespace ballroute {
namespace {

// The wait between passes: with a movementDuration of 2, a new pass starts every 3.
constexpr float kPassRestartDelay = 1.0f;

bool IsSlidePart(const MovablePartController* part) {
    return part && part->movableType == MovablePartController::MovableType::Slide;
}

}  // namespace

void TutorialStepController::InitStep(TutorialController& owner) {
    tutorial = &owner;
    // Taken once before any movement, so each cycle can rewind to the same pose.
    if (rotator) startRotation = rotator->rotation();
}

void TutorialStepController::SetStepAsActive(bool active) {
    stepActive = active;
    if (!active) {
        StopMovement();
        gameObject().SetActive(false);
        return;
    }
    gameObject().SetActive(true);
    DoMovementCycle();
    if (tutorial && tutorial->level && tutorial->level->gameManager) tutorial->level->gameManager->OnStartTutorialStep();
}

void TutorialStepController::SetStepComplete(bool complete) {
    stepComplete = complete;
    // Done or reopened, a shown step is hidden; the controller then chooses which one to show.
    if (stepActive) SetStepAsActive(false);
}

bool TutorialStepController::IsPartComplete() const {
    const MovablePartController* part = assignedPart.get();
    if (!part) return false;
    if (!IsSlidePart(part)) return part->GetPartPositionValue() == partCompletePositionAngle;
    if (!slideEndPoint) return false;
    const glm::vec3 at = part->transform().position();
    const glm::vec3 end = slideEndPoint->position();
    // Measured on the ground plane, ignoring height: a part 3 off in x and 4 off in z is 5 away.
    return glm::distance(glm::vec2(at.x, at.z), glm::vec2(end.x, end.z)) <= sliderDistanceMatchTolerance;
}

platform::Transform* TutorialStepController::HandPoint() const {
    // This goes by the part's type while DoMovementCycle goes by stepType, so the two must agree
    // in the content, or the hand follows a point the cycle does not tween.
    return IsSlidePart(assignedPart.get()) ? slideTouchPoint.get() : touchPoint.get();
}

void TutorialStepController::StopMovement() {
    // The waiting call targets this component, not the rotator or touch point, so the two kills
    // below would miss it.
    stepTween.Kill();
    auto& tweens = engine().system<platform::TweenScheduler>();
    if (rotator) tweens.KillTweensOf(*rotator);
    if (slideTouchPoint) tweens.KillTweensOf(*slideTouchPoint);
}

void TutorialStepController::DoMovementCycle() {
    StopMovement();
    auto& tweens = engine().system<platform::TweenScheduler>();
    platform::TweenHandle pass;
    if (stepType == TutorialStepType::Rotate) {
        if (!rotator) return;
        rotator->SetRotation(startRotation);
        pass = tweens.Rotate(*rotator, glm::vec3(0.0f, rotationAngle, 0.0f), movementDuration);
    } else {
        if (!slideTouchPoint || !slideStartPoint || !slideEndPoint) return;
        slideTouchPoint->SetPosition(slideStartPoint->position());
        pass = tweens.Move(*slideTouchPoint, slideEndPoint->position(), movementDuration);
    }
    // The handle passes from the movement to the delay, so a single Kill ends the loop in either
    // phase. Both are unscaled, so the hint keeps running when game time is slowed or stopped.
    stepTween = pass.SetEase(movementEase).SetUnscaled().OnComplete([this] {
        stepTween = engine()
                        .system<platform::TweenScheduler>()
                        .DelayedCall(kPassRestartDelay, [this] { DoMovementCycle(); })
                        .SetUnscaled()
                        .SetTarget(*this);
    });
}

}  // namespace ballroute
