#include "elements/ball_receiver_trigger_controller.h"

#include "elements/ball_turret_controller.h"
#include "platform/core/game_object.h"
#include "platform/physics/collider.h"

namespace ballroute {

void BallReceiverTriggerController::OnTriggerEnter(platform::Collider& other) {
    platform::GameObject& ball = other.gameObject();
    if (!parent || !ball.CompareTag("Ball")) return;
    if (receiverMode == ReceiverMode::Pipe) parent->OnBallReceivedInPipe(ball);
    else parent->OnBallReceivedInBucket();
}

}  // namespace ballroute
