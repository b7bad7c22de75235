/*
 * Fetches the game host once in Awake and reports the first ball collision to it. The hit is
 * latched before the host is checked, so a missing host does not postpone it.
 */
#include "elements/obstacle_hit_controller.h"

#include "level/level_host.h"
#include "platform/core/game_object.h"
#include "platform/physics/collision.h"
#include "shared/find_game_host.h"

namespace ballroute {

void ObstacleHitController::Awake() {
    gameManager = FindGameHost<LevelHost>(gameObject().scene());
    hasBeenHit = false;
}

void ObstacleHitController::OnCollisionEnter(const platform::Collision& collision) {
    if (hasBeenHit || !collision.gameObject || !collision.gameObject->CompareTag("Ball")) return;
    hasBeenHit = true;
    if (gameManager) gameManager->OnBallHitObstacle();
}

}  // namespace ballroute
