#include "elements/hole_controller.h"

#include "elements/ball_controller.h"
#include "level/level_controller.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/haptics/haptic_kind.h"
#include "platform/physics/collider.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/tween/tween_scheduler.h"

namespace ballroute {
namespace {

constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};

// Rims draw with the balls, before the level, so that a ball inside the hole shows through the
// depth mask that cuts the floor away.
void DrawBeforeGeometry(const platform::Ref<platform::MeshRenderer>& renderer) {
    if (renderer) renderer->material().renderQueue = platform::Material::kQueueBeforeGeometry;
}

}  // namespace

void HoleController::InitHole(LevelController& owner) {
    if (confetti) confetti->SetActive(false);
    level = &owner;
    if (HoleMarker) HoleMarker->SetActive(false);

    DrawBeforeGeometry(HoleMesh);
    DrawBeforeGeometry(flagMesh);
    DrawBeforeGeometry(LavaMesh);
    DrawBeforeGeometry(WaterMesh);

    if (DepthMask) {
        DepthMask->SetActive(true);
        if (auto* mask = DepthMask->GetComponent<platform::MeshRenderer>()) mask->material().SetInt("_ZWrite", 0);
    }

    // The points must not ride on the hole they move. They become a root of the scene (the level
    // is walking its children while it initialises the holes) and die with the hole.
    if (movementTransform && movementTransform->parent()) {
        movementTransform->SetParent(nullptr, true);
        ownsMovementTransform_ = true;
    }

    if (movementType == MovementType::Alternate) SlideToEnd();
    if (movementType == MovementType::RotateAlternate) SwingForth();
}

void HoleController::OnDestroy() {
    if (ownsMovementTransform_ && movementTransform) gameObject().scene().Destroy(movementTransform->gameObject());
}

void HoleController::OnBallCaptured() {
    if (!level) return;
    if (level->gameManager) level->gameManager->DoHaptic(platform::HapticKind::SoftImpact);
    level->OnBallCapturedInHole();
}

void HoleController::ShowConfetti() {
    if (confetti) confetti->SetActive(true);
}

void HoleController::OnGoalComplete() {
    goalComplete = true;
    motionTween.Kill();
}

void HoleController::LateUpdate() {
    // The motion starts with InitHole: before it the pivot is still the hole's child.
    if (goalComplete || !level || !movementTransform || !movementChild) return;
    if (movementType == MovementType::Rotate)
        movementTransform->Rotate(kUp, rotationSpeed * engine().clock().unscaledDeltaTime(), platform::Space::Self);
    if (movementType == MovementType::Rotate || movementType == MovementType::RotateAlternate)
        transform().SetPosition(movementChild->position());
}

void HoleController::OnTriggerEnter(platform::Collider& other) {
    platform::GameObject& ball = other.gameObject();
    if (!ball.CompareTag("Ball")) return;
    ball.SetLayer(InHoleLayer);
    if (auto* controller = ball.GetComponent<BallController>()) controller->disableForces = true;
    if (isInReceiverMode) {
        if (level) level->OnBallCapturedByReceiver(ReceiverMode::Bucket);
        return;
    }
    WatchSinkingBall(ball);
}

void HoleController::WatchSinkingBall(platform::GameObject& ball) {
    platform::Ref<platform::GameObject>* freeSlot = nullptr;
    for (platform::Ref<platform::GameObject>& slot : sinkingBalls_) {
        if (slot == &ball) return;
        if (!slot && !freeSlot) freeSlot = &slot;
    }
    if (freeSlot) *freeSlot = ball;
}

void HoleController::FixedUpdate() {
    for (platform::Ref<platform::GameObject>& slot : sinkingBalls_) {
        platform::GameObject* ball = slot.get();
        if (!ball) continue;
        if (!ball->activeSelf() || ball->layer() != InHoleLayer) {
            slot = nullptr;
            continue;
        }
        const glm::vec3 local = transform().InverseTransformPoint(ball->transform().position());
        // Below the mouth the tube's walls hold it: it is on its way to the catcher.
        if (local.y <= 0.0f) {
            slot = nullptr;
            continue;
        }
        if (local.x * local.x + local.z * local.z <= kRimOuterRadius * kRimOuterRadius) continue;
        ball->SetLayer(platform::kLayerBall);
        if (auto* controller = ball->GetComponent<BallController>()) controller->disableForces = false;
        slot = nullptr;
    }
}

void HoleController::SlideToEnd() {
    if (movementChild) Slide(*movementChild, &HoleController::SlideToStart);
}

void HoleController::SlideToStart() {
    if (movementTransform) Slide(*movementTransform, &HoleController::SlideToEnd);
}

void HoleController::Slide(const platform::Transform& to, void (HoleController::*next)()) {
    motionTween = engine()
                      .system<platform::TweenScheduler>()
                      .Move(transform(), to.position(), movementDuration)
                      .SetEase(movementEase)
                      .SetUnscaled()
                      .OnComplete([this, next] { (this->*next)(); });
}

void HoleController::SwingForth() { Swing(rotateAlternateDegrees, &HoleController::SwingBack); }

void HoleController::SwingBack() { Swing(-rotateAlternateDegrees, &HoleController::SwingForth); }

void HoleController::Swing(float degrees, void (HoleController::*next)()) {
    if (!movementTransform) return;
    engine()
        .system<platform::TweenScheduler>()
        .RotateBy(*movementTransform, kUp, degrees, movementDuration, platform::Space::Self)
        .SetEase(movementEase)
        .SetUnscaled()
        // The swing belongs to the pivot, which no longer rides on the hole: the hole may be gone.
        .OnComplete([hole = platform::Ref<HoleController>(this), next] {
            if (hole) (hole.get()->*next)();
        });
}

}  // namespace ballroute
