/*
 * A tagged ball is switched off before the parent hole hears of it, so the hole counts a ball
 * already out of play.
 */
#include "elements/ball_catcher_controller.h"

#include "elements/hole_controller.h"
#include "platform/core/game_object.h"
#include "platform/physics/collider.h"

namespace ballroute {

void BallCatcherController::OnTriggerEnter(platform::Collider& other) {
    platform::GameObject& ball = other.gameObject();
    if (!ball.CompareTag("Ball")) return;
    ball.SetActive(false);
    if (parentHole) parentHole->OnBallCaptured();
}

}  // namespace ballroute
