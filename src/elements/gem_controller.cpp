/*
 * Runs a gem from arming to burst. SetGemMode switches the trigger object, Update keeps the gem
 * riding and spinning, and the first ball entry sets hasBeenTriggered, which takes the gem away
 * from Update and gives it to tweens. When the rise ends, CompleteHit reports to the game manager
 * and hides the gem.
 */
#include "elements/gem_controller.h"

#include "elements/surface_riding.h"
#include "level/level_controller.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/tween/tween_scheduler.h"

namespace ballroute {
namespace {

constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};
constexpr float kHitSpinDegrees = 720.0f;

}  // namespace

void GemController::InitGem(LevelController& owner) {
    level = &owner;
    hasBeenTriggered = false;
    SetGemMode(GemBehaviorMode::PlayerMovingPieces);
}

void GemController::SetGemMode(GemBehaviorMode newMode) {
    if (newMode != GemBehaviorMode::PlayerMovingPieces && newMode != GemBehaviorMode::BallsDeploying) return;
    currentMode = newMode;
    // Armed only while balls are deploying, and a gem already hit stays disarmed if the mode is
    // set again.
    if (trigger) trigger->SetActive(newMode == GemBehaviorMode::BallsDeploying && !hasBeenTriggered);
}

void GemController::Update() {
    const RidingElement element{mesh.get(), meshContainerBase.get(), &raycastPoints, rotationSpeed,
                                static_cast<std::uint32_t>(layerMask)};
    // A hit gem is in its rise, which owns the base and the spin.
    UpdateRidingElement(engine().system<platform::PhysicsWorld>(), element, engine().clock().unscaledDeltaTime(),
                        !hasBeenTriggered,
                        !hasBeenTriggered && currentMode == GemBehaviorMode::PlayerMovingPieces);
}

void GemController::OnTriggerEnter(platform::Collider& other) {
    if (hasBeenTriggered || !other.gameObject().CompareTag("Ball")) return;
    if (trigger) trigger->SetActive(false);
    // From here Update stops moving the base and the spin; otherwise it would fight the tweens
    // started below.
    hasBeenTriggered = true;

    auto& tweens = engine().system<platform::TweenScheduler>();
    if (meshContainerBase) {
        tweens.MoveY(*meshContainerBase, gemHitRiseDistance, gemHitRiseDuration)
            .SetEase(gemHitRiseEase)
            .SetUnscaled()
            .OnComplete([this] { CompleteHit(); });
    } else {
        // With no base to raise, a timer of the same length stands in, so the hit still completes.
        tweens.DelayedCall(gemHitRiseDuration, [this] { CompleteHit(); }).SetUnscaled().SetTarget(*this);
    }
    if (mesh) {
        // 720 degrees is two full turns, spread over the same time as the rise.
        tweens.RotateBy(*mesh, kUp, kHitSpinDegrees, gemHitRiseDuration, platform::Space::World)
            .SetEase(platform::Ease::InQuad)
            .SetUnscaled();
    }
    if (level && level->gameManager) {
        level->gameManager->PlaySound(SoundType::GemHit);
        level->gameManager->DoHaptic(platform::HapticKind::MediumImpact);
    }
}

void GemController::CompleteHit() {
    if (level && level->gameManager) {
        LevelHost& game = *level->gameManager;
        // Taken when the rise is over, so the burst appears where the mesh is now.
        game.ActivateGemHitParticlesAtPosition(mesh ? mesh->position() : transform().position());
        game.OnGemHit();
        game.PlaySound(SoundType::GemExplode);
        game.DoHapticForce(platform::HapticKind::HeavyImpact);
    }
    gameObject().SetActive(false);
}

}  // namespace ballroute
