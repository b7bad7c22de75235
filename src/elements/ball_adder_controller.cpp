/*
 * Gate and shooter work as a request and its replies. The first tagged ball hands
 * numberOfBallsToAdd to its turret's CloneLastBall, and the turret reports the remaining count
 * after each clone to the adder whose request opened the run.
 */
#include "elements/ball_adder_controller.h"

#include <string>

#include "elements/ball_controller.h"
#include "elements/ball_turret_controller.h"
#include "level/level_controller.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/physics/collider.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/text_mesh.h"
#include "platform/tween/tween_scheduler.h"

namespace ballroute {

void BallAdderController::InitBallAdder(LevelController& owner) {
    level = &owner;
    if (counterText) counterText->text = "+" + std::to_string(numberOfBallsToAdd);
    if (outerMesh && !owner.ApplyPartSkin(*outerMesh))
        outerMesh->material().SetColor("_Color", owner.colorScheme.partsColor);
}

// A gate of 3 hears 2, 1 and 0, and so shows "+2", "+1" and then nothing.
void BallAdderController::NotifyQueueSizeChange(int newQueueSize) {
    if (newQueueSize <= 0) {
        numberOfBallsToAdd = 0;
        if (counterText) counterText->text.clear();
        return;
    }
    numberOfBallsToAdd = newQueueSize;
    if (counterText) counterText->text = "+" + std::to_string(newQueueSize);
    if (!scaler) return;
    auto& tweens = engine().system<platform::TweenScheduler>();
    // A pop still running would pull the scale its own way against the new one.
    tweens.KillTweensOf(*scaler);
    scaler->SetLocalScale(glm::vec3(scaleUpSize));
    tweens.Scale(*scaler, 1.0f, scaleDuration).SetEase(scaleDownEase);
}

void BallAdderController::OnTriggerEnter(platform::Collider& other) {
    if (isHit || !other.gameObject().CompareTag("Ball")) return;
    // Set before the ball's shooter is looked up, so later balls cannot ask again.
    isHit = true;
    auto* ball = other.gameObject().GetComponent<BallController>();
    if (ball && ball->ownedByTurret) ball->ownedByTurret->CloneLastBall(numberOfBallsToAdd, this);
}

}  // namespace ballroute
