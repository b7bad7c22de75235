/*
 * References are looked up in Awake, while disableForces is cleared on each enable, because a
 * pooled ball may return with the flag set.
 */
#include "elements/ball_controller.h"

#include "level/level_host.h"
#include "platform/core/game_object.h"
#include "shared/find_game_host.h"

namespace ballroute {

void BallController::Awake() {
    rb = gameObject().GetComponent<platform::Rigidbody>();
    mesh = gameObject().GetComponent<platform::MeshRenderer>();
    gameManager = FindGameHost<LevelHost>(gameObject().scene());
}

void BallController::OnEnable() { disableForces = false; }

}  // namespace ballroute
