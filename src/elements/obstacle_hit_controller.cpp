#include "elements/obstacle_hit_controller.h"

#include "elements/find_game_manager.h"
#include "flow/game_manager.h"
#include "platform/core/game_object.h"
#include "platform/physics/collision.h"

namespace ballroute {

void ObstacleHitController::Awake() {
    gameManager = FindGameManager(gameObject().scene());
    hasBeenHit = false;
}

void ObstacleHitController::OnCollisionEnter(const platform::Collision& collision) {
    if (hasBeenHit || !collision.gameObject || !collision.gameObject->CompareTag("Ball")) return;
    hasBeenHit = true;
    if (gameManager) gameManager->OnBallHitObstacle();
}

}  // namespace ballroute
