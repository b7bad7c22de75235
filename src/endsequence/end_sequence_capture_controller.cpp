/*
 * Turns each tagged ball that enters the trigger into one catch reported to the game host found in
 * Awake; other objects are ignored.
 */
#include "endsequence/end_sequence_capture_controller.h"

#include "endsequence/mini_game_host.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/physics/collider.h"
#include "shared/find_game_host.h"

namespace ballroute {

void EndSequenceCaptureController::Awake() { gameManager = FindGameHost<MiniGameHost>(engine().scene()); }

void EndSequenceCaptureController::OnTriggerEnter(platform::Collider& other) {
    platform::GameObject& ball = other.gameObject();
    if (!ball.CompareTag("Ball")) return;
    // The ball is switched off first, so it is already inactive when the host is told.
    ball.SetActive(false);
    if (gameManager) gameManager->OnEndSequenceBallCaptured();
}

}  // namespace ballroute
