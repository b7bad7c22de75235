/*
 * Reports each tagged ball that enters the trigger to the game host as a miss, after switching the
 * ball off; anything else is ignored.
 */
#include "endsequence/end_sequence_fall_through_controller.h"

#include "endsequence/mini_game_host.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/physics/collider.h"
#include "shared/find_game_host.h"

namespace ballroute {

void EndSequenceFallThroughController::Awake() { gameManager = FindGameHost<MiniGameHost>(engine().scene()); }

void EndSequenceFallThroughController::OnTriggerEnter(platform::Collider& other) {
    platform::GameObject& ball = other.gameObject();
    if (!ball.CompareTag("Ball")) return;
    ball.SetActive(false);
    // Without a host the ball still disappears, but no miss is reported.
    if (gameManager) gameManager->OnEndSequenceBallFellThrough();
}

}  // namespace ballroute
