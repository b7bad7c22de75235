// One step of a tutorial: a hint, shown only while the step is active, of how to turn or slide
// one part into place. A rotate hint turns a pivot carrying the hand's touch point; a slide hint
// moves the touch point along a path. Each pass restarts from its beginning a second after it ends.
#pragma once

#include <array>

#include <glm/gtc/quaternion.hpp>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/resources/enum_names.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween_handle.h"

namespace platform {
class Transform;
}

namespace ballroute {

class MovablePartController;
class TutorialController;

class TutorialStepController final : public platform::Component {
public:
    enum class TutorialStepType { Rotate = 0, Slide = 1 };
    friend constexpr auto EnumNames(TutorialStepType) {
        using N = platform::EnumName<TutorialStepType>;
        return std::array{N{TutorialStepType::Rotate, "Rotate"}, N{TutorialStepType::Slide, "Slide"}};
    }

    TutorialStepType stepType = TutorialStepType::Rotate;
    platform::Ref<MovablePartController> assignedPart;
    platform::Ref<platform::Transform> rotator;
    platform::Ref<platform::Transform> touchPoint;
    platform::Ref<platform::Transform> slideStartPoint;
    // Also the slide part's target position.
    platform::Ref<platform::Transform> slideEndPoint;
    platform::Ref<platform::Transform> slideTouchPoint;
    bool stepComplete = false;
    bool stepActive = false;
    // World yaw the rotate hint turns the pivot to.
    float rotationAngle = 90.0f;
    // World yaw of the assigned rotate part that completes the step.
    float partCompletePositionAngle = 0.0f;
    // Seconds of real time for one pass of the hint.
    float movementDuration = 2.0f;
    platform::Ease movementEase = platform::Ease::InOutQuad;
    // How close, horizontally, a slide part must stand to slideEndPoint.
    float sliderDistanceMatchTolerance = 0.05f;

    // Run-time state, not content.
    platform::Ref<TutorialController> tutorial;
    platform::TweenHandle stepTween;
    glm::quat startRotation{1.0f, 0.0f, 0.0f, 0.0f};

    template <class V>
    void fields(V& v) {
        v("stepType", stepType);
        v("assignedPart", assignedPart);
        v("rotator", rotator);
        v("touchPoint", touchPoint);
        v("slideStartPoint", slideStartPoint);
        v("slideEndPoint", slideEndPoint);
        v("slideTouchPoint", slideTouchPoint);
        v("stepComplete", stepComplete);
        v("stepActive", stepActive);
        v("rotationAngle", rotationAngle);
        v("partCompletePositionAngle", partCompletePositionAngle);
        v("movementDuration", movementDuration);
        v("movementEase", movementEase);
        v("sliderDistanceMatchTolerance", sliderDistanceMatchTolerance);
    }

    void InitStep(TutorialController& owner);
    // Shows the step and cycles its hint, or hides it and stops the hint.
    void SetStepAsActive(bool active);
    // Marks the step, and hides it if it is shown.
    void SetStepComplete(bool complete);
    // Whether the assigned part stands in the step's target position.
    bool IsPartComplete() const;
    // The point the hand follows while the step is shown.
    platform::Transform* HandPoint() const;

private:
    void DoMovementCycle();
    void StopMovement();
};

}  // namespace ballroute
