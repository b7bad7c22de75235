#include "elements/ball_controller.h"

#include "platform/core/game_object.h"

namespace ballroute {

void BallController::Awake() {
    rb = gameObject().GetComponent<platform::Rigidbody>();
    mesh = gameObject().GetComponent<platform::MeshRenderer>();
}

void BallController::OnEnable() { disableForces = false; }

}  // namespace ballroute
