/*
 * Every ball taken goes through OnTriggerEnter, which keeps three counts in step: the block's own,
 * the shooter's list of balls and the level's ball count. The last ball leads to Break, whose
 * heavy haptic replaces the ordinary hit sound and light haptic.
 */
#include "elements/ball_blocker_controller.h"

#include <string>

#include "elements/ball_controller.h"
#include "elements/ball_turret_controller.h"
#include "level/level_controller.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/physics/collider.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/text_mesh.h"
#include "platform/tween/tween_scheduler.h"

namespace ballroute {

void BallBlockerController::InitBallBlocker(LevelController& owner) {
    level = &owner;
    WriteLabel();
}

void BallBlockerController::WriteLabel() {
    if (numberText) numberText->text = "-" + std::to_string(blockCount);
}

void BallBlockerController::OnTriggerEnter(platform::Collider& other) {
    platform::GameObject& object = other.gameObject();
    // Once the count is at 0, further contacts leave their balls in play.
    if (blockCount <= 0 || !object.CompareTag("Ball")) return;
    if (mesh) {
        auto& tweens = engine().system<platform::TweenScheduler>();
        platform::Transform& block = mesh->transform();
        // Each hit restarts the pop from full size, so quick hits do not leave several tweens on
        // one scale.
        tweens.KillTweensOf(block);
        block.SetLocalScale(glm::vec3(scaleOnHit));
        tweens.Scale(block, 1.0f, scaleDownDuration).SetEase(scaleDownEase);
    }
    blockCount -= 1;
    // The shooter forgets the ball first, or CloneLastBall could later pick a swallowed ball as
    // the end of the train.
    if (auto* ball = object.GetComponent<BallController>(); ball && ball->ownedByTurret)
        ball->ownedByTurret->DisownBall(*ball);
    object.SetActive(false);
    if (level) level->UpdateLevelBallCount(level->ballCount - 1);
    WriteLabel();
    if (blockCount <= 0) {
        Break();
        return;
    }
    if (level && level->gameManager) {
        level->gameManager->PlaySound(SoundType::BallBlockerHit);
        level->gameManager->DoHaptic(platform::HapticKind::LightImpact);
    }
}

void BallBlockerController::Break() {
    if (level && level->gameManager) level->gameManager->DoHapticForce(platform::HapticKind::HeavyImpact);
    if (particles) particles->SetActive(true);
    // With its trigger off, the broken block lets balls through.
    if (auto* own = gameObject().GetComponent<platform::Collider>()) own->SetEnabled(false);
    if (mesh) mesh->gameObject().SetActive(false);
}

}  // namespace ballroute
