/*
 * Arms a bomb's trigger for the run of the balls and reports the first ball that enters it.
 * InitBomb starts in the arranging mode with the trigger off, and SetBombMode arms it. The hit
 * flag ties the parts together: once set, it keeps the trigger off and clears both switches that
 * Update passes to the riding code.
 */
#include "elements/bomb_controller.h"

#include "elements/surface_riding.h"
#include "level/level_controller.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"

namespace ballroute {

void BombController::InitBomb(LevelController& owner) {
    level = &owner;
    hasBeenTriggered = false;
    SetBombMode(BombBehaviorMode::PlayerMovingPieces);
}

void BombController::SetBombMode(BombBehaviorMode newMode) {
    if (newMode != BombBehaviorMode::PlayerMovingPieces && newMode != BombBehaviorMode::BallsDeploying) return;
    currentMode = newMode;
    // A hit bomb's trigger stays off for good.
    if (trigger) trigger->SetActive(newMode == BombBehaviorMode::BallsDeploying && !hasBeenTriggered);
}

void BombController::Update() {
    // Built afresh each frame from the current fields, so nothing about the ride is cached here.
    const RidingElement element{mesh.get(), meshContainerBase.get(), &raycastPoints, rotationSpeed,
                                static_cast<std::uint32_t>(layerMask)};
    UpdateRidingElement(engine().system<platform::PhysicsWorld>(), element, engine().clock().unscaledDeltaTime(),
                        !hasBeenTriggered,
                        !hasBeenTriggered && currentMode == BombBehaviorMode::PlayerMovingPieces);
}

void BombController::OnTriggerEnter(platform::Collider& other) {
    if (hasBeenTriggered || !other.gameObject().CompareTag("Ball")) return;
    if (trigger) trigger->SetActive(false);
    // Set before the game is told, so a second ball entering cannot report the bomb again.
    hasBeenTriggered = true;
    if (!level || !level->gameManager || !mesh) return;
    // Refused while the parts stand solved: the bomb stays, inert.
    if (level->gameManager->OnBombHit(mesh->position())) gameObject().SetActive(false);
}

}  // namespace ballroute
