#include "elements/ball_receiver_trigger_controller.h"

#include "elements/ball_controller.h"
#include "elements/ball_turret_controller.h"
#include "platform/core/game_object.h"
#include "platform/physics/collider.h"

namespace ballroute {

void BallReceiverTriggerController::OnTriggerEnter(platform::Collider& other) {
    platform::GameObject& ball = other.gameObject();
    if (!parent || !ball.CompareTag("Ball")) return;
    if (receiverMode == ReceiverMode::Pipe) {
        parent->OnBallReceivedInPipe(ball);
        return;
    }
    // Caught, it is no longer held at the shooter speed, or it would rattle out of the bucket.
    if (auto* controller = ball.GetComponent<BallController>()) controller->disableForces = true;
    parent->OnBallReceivedInBucket();
}

}  // namespace ballroute
