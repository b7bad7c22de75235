/*
 * Moves balls from a source portal to its target and handles the blink and shutdown of both. A
 * ball entering a source is measured in the source's utilTransform space, and the target replays
 * that offset in its own space, redirects the velocity and starts a blink that Update counts down
 * in frames. The sourcePortal back link lets the target light both ends. Once a source's teleport
 * limit is used up, the next entry disables it and the portals it leads to.
 */
#include "elements/portal_controller.h"

#include <glm/geometric.hpp>

#include "level/level_controller.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/haptics/haptic_kind.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/tween/tween_scheduler.h"

namespace ballroute {
namespace {

void SetShown(const platform::Ref<platform::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

void PortalController::InitPortal(LevelController& owner) {
    level = &owner;
    if (mode == Mode::Source && targetPortal) {
        // The arrow of a source points into it.
        if (directionSprite)
            directionSprite->transform().Rotate(glm::vec3(0.0f, 0.0f, 1.0f), 180.0f, platform::Space::Self);
        // The back link is made from the source's side, so a target need not know its source
        // beforehand.
        targetPortal->sourcePortal = this;
        SetShown(quadCollider, false);
    } else {
        SetShown(quadCollider, true);
        EndBlink();
    }
    DisableColliders();
}

void PortalController::PrepareColliders() {
    SetShown(rearBoxCollider, enableRearBoxCollider);
    SetShown(surroundCollider, enableSurroundCollider);
}

void PortalController::DisableColliders() {
    SetShown(rearBoxCollider, false);
    SetShown(surroundCollider, false);
}

void PortalController::OnBallEnteredPortal(platform::GameObject& ball) {
    if (mode == Mode::Target || !portalIsActive || !targetPortal || !utilTransform) return;
    // Zero or less means no limit. With a limit of 2, two balls pass and the third entry disables
    // the portal without teleporting.
    if (maxTeleportCount > 0 && teleportCount >= maxTeleportCount) {
        DisablePortal();
        return;
    }
    ++teleportCount;
    // utilTransform serves as a converter: it is set in world space and read back in local space,
    // so its own resting position is not preserved.
    utilTransform->SetPosition(ball.transform().position());
    targetPortal->TeleportToTarget(ball, utilTransform->localPosition(), *this);
}

void PortalController::TeleportToTarget(platform::GameObject& ball, const glm::vec3& sourceLocalPosition,
                                        PortalController& source) {
    // Must precede StartBlink, which lights the blink mesh of whichever portal is stored here.
    sourcePortal = &source;
    if (utilTransform) {
        utilTransform->SetLocalPosition(sourceLocalPosition);
        ball.transform().SetPosition(utilTransform->position());
    }
    if (auto* body = ball.GetComponent<platform::Rigidbody>()) {
        body->SetAngularVelocity(glm::vec3(0.0f));
        // Speed is kept and only the direction changes: a ball arriving at (3, 0, 4) leaves at
        // speed 5 along this portal's forward axis.
        body->SetVelocity(transform().forward() * glm::length(body->velocity()));
    }
    StartBlink();
    if (level && level->gameManager) {
        level->gameManager->PlaySound(SoundType::Teleport);
        level->gameManager->DoHaptic(platform::HapticKind::SoftImpact);
    }
}

void PortalController::PairSourceWithTarget(PortalController& source) { sourcePortal = &source; }

void PortalController::StartBlink() {
    currentBlinkFrameCount = 0;
    isBlinking = true;
    ShowBlinkMeshes(true);
}

void PortalController::Update() {
    if (!isBlinking) return;
    // With blinkFrameCount at 3, three updates count up and the fourth hides the meshes; a new
    // teleport restarts the count.
    if (currentBlinkFrameCount >= blinkFrameCount)
        EndBlink();
    else
        ++currentBlinkFrameCount;
}

void PortalController::EndBlink() {
    isBlinking = false;
    ShowBlinkMeshes(false);
}

void PortalController::ShowBlinkMeshes(bool shown) {
    SetShown(blinkMesh, shown);
    if (sourcePortal) SetShown(sourcePortal->blinkMesh, shown);
}

void PortalController::DisablePortal() {
    // A portal already disabled ends the walk, so that a chain that loops back ends too.
    for (PortalController* portal = this; portal && portal->portalIsActive; portal = portal->targetPortal.get())
        portal->DisableThisPortal();
}

void PortalController::DisableThisPortal() {
    // DisablePortal's walk tests this flag, so clearing it is what stops a loop on its second
    // visit.
    portalIsActive = false;
    auto& tweens = engine().system<platform::TweenScheduler>();
    // The level's colour pulse ties its tweens to these renderers.
    if (backMesh) tweens.KillTweensOf(*backMesh);
    if (transparentMesh) tweens.KillTweensOf(*transparentMesh);
    if (directionSprite) tweens.KillTweensOf(*directionSprite);

    // Colours are set after the tweens are killed, as a running pulse would overwrite them.
    if (backMesh) backMesh->material().SetColor("_Color", disabledMeshColor);
    if (transparentMesh) {
        glm::vec4 seeThrough = disabledMeshColor;
        seeThrough.a = meshTransparency;
        transparentMesh->material().SetColor("_Color", seeThrough);
    }
    if (directionSprite) directionSprite->color = disabledSpriteColor;
    // No longer a trigger, the back becomes solid and balls collide with it.
    if (backCollider) backCollider->SetIsTrigger(false);
}

}  // namespace ballroute
