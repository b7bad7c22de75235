/*
 * Prepares the boundary volumes and completion items when a level starts, then decides what a
 * departing ball means from one flag. SetTriggersToCompleteMode sets that flag, and OnTriggerEnter
 * reads it on each entry.
 */
#include "elements/escape_trigger_controller.h"

#include "level/level_controller.h"
#include "platform/core/game_object.h"
#include "platform/physics/collider.h"
#include "platform/render/mesh_renderer.h"

namespace ballroute {

void EscapeTriggerController::InitTriggers(LevelController& owner) {
    level = &owner;
    // Switches off just the renderers; the child objects stay active, so their trigger volumes
    // keep working.
    for (platform::Transform* child : transform().children())
        if (auto* shape = child->gameObject().GetComponent<platform::MeshRenderer>()) shape->SetEnabled(false);
    for (const auto& item : itemsToEnableOnCompletion)
        if (item) item->SetActive(false);
}

void EscapeTriggerController::SetTriggersToCompleteMode(bool isComplete) {
    levelPartsAreInCompletePosition = isComplete;
    for (const auto& item : itemsToEnableOnCompletion)
        if (item) item->SetActive(true);
}

void EscapeTriggerController::OnTriggerEnter(platform::Collider& other) {
    platform::GameObject& ball = other.gameObject();
    if (!ball.CompareTag("Ball")) return;
    // Raised before the flag is checked, so listeners hear of the ball in both modes.
    ballEscaped.Invoke();
    if (levelPartsAreInCompletePosition) {
        ball.SetActive(false);
        return;
    }
    if (level && level->gameManager) level->gameManager->OnBallEscaped();
}

}  // namespace ballroute
