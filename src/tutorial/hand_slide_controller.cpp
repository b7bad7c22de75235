/*
 * Runs the hand back and forth as a chain of single moves, each starting the opposite one when it
 * completes. Showing the object starts the chain and hiding it kills the running move.
 */
#include "tutorial/hand_slide_controller.h"

#include "platform/canvas/canvas_tweens.h"
#include "platform/canvas/rect_transform.h"
#include "platform/core/engine.h"
#include "platform/tween/tween_scheduler.h"

namespace ballroute {

void HandSlideController::OnEnable() {
    // Clears any leftover move first, so two chains never pull at the same hand.
    if (handContainer) engine().system<platform::TweenScheduler>().KillTweensOf(*handContainer);
    Pass(true);
}

void HandSlideController::OnDisable() {
    if (handContainer) engine().system<platform::TweenScheduler>().KillTweensOf(*handContainer);
}

void HandSlideController::Pass(bool towardsRight) {
    if (!handContainer || !leftBoundary || !rightBoundary) return;
    const platform::RectTransform& from = towardsRight ? *leftBoundary : *rightBoundary;
    const platform::RectTransform& to = towardsRight ? *rightBoundary : *leftBoundary;
    // Starts exactly on the boundary, wherever an interrupted pass had left the hand.
    handContainer->SetAnchoredPosition(from.anchoredPosition());
    platform::AnchorMove(engine().system<platform::TweenScheduler>(), *handContainer, to.anchoredPosition(),
                         cycleDuration)
        .SetEase(platform::Ease::InOutQuad)
        .OnComplete([this, towardsRight] { Pass(!towardsRight); });
}

}  // namespace ballroute
