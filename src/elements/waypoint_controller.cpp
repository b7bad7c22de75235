/*
 * Runs a waypoint as a chain of tweens on unscaled time. InitWaypoint starts the bob, whose two
 * legs start each other on completion until a ball arrives. The first hit ends the bob, shows the
 * hit and schedules the shrink, after which the object is switched off.
 */
#include "elements/waypoint_controller.h"

#include "level/level_controller.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/physics/collider.h"
#include "platform/render/mesh_renderer.h"
#include "platform/tween/tween_scheduler.h"

namespace ballroute {
namespace {

constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};
constexpr glm::vec3 kHitPunch{0.8f};
constexpr float kHitPunchSeconds = 1.0f;
constexpr int kHitPunchVibrato = 5;
constexpr float kHitPunchElasticity = 0.0f;
// The hit shows for a while before the waypoint goes: 1.25 s, then 0.25 s of shrinking.
constexpr float kShrinkDelay = 1.25f;
constexpr float kShrinkSeconds = 0.25f;

}  // namespace

void WaypointController::InitWaypoint(LevelController& owner) {
    level = &owner;
    hasBeenTriggered = false;
    BobUp();
}

void WaypointController::ShowMissedWaypoint() {
    if (mesh && missedWaypointMaterial) mesh->sharedMaterial = missedWaypointMaterial;
}

void WaypointController::BobUp() {
    // Both markers are needed; with either one missing the model does not bob but can still turn.
    if (meshBottomPosition && meshTopPosition) Bob(*meshBottomPosition, *meshTopPosition, &WaypointController::BobDown);
}

void WaypointController::BobDown() {
    if (meshBottomPosition && meshTopPosition) Bob(*meshTopPosition, *meshBottomPosition, &WaypointController::BobUp);
}

void WaypointController::Bob(const platform::Transform& from, const platform::Transform& to,
                             void (WaypointController::*next)()) {
    if (!meshRotator) return;
    auto& tweens = engine().system<platform::TweenScheduler>();
    // Without this, a second InitWaypoint would leave the old leg running beside the new one, both
    // moving the same transform.
    tweens.KillTweensOf(*meshRotator);
    meshRotator->SetPosition(from.position());
    tweens.Move(*meshRotator, to.position(), bobSpeed)
        .SetEase(platform::Ease::InOutQuad)
        .SetUnscaled()
        .OnComplete([this, next] { (this->*next)(); });
}

void WaypointController::Update() {
    // Unscaled like the bob, so the model keeps turning while game time is stopped.
    if (enableRotation && meshRotator)
        meshRotator->Rotate(kUp, rotationSpeed * engine().clock().unscaledDeltaTime(), platform::Space::Self);
}

void WaypointController::OnTriggerEnter(platform::Collider& other) {
    if (hasBeenTriggered || !other.gameObject().CompareTag("Ball")) return;
    // Set at once, so that another ball arriving before the object is gone does not replay the
    // hit.
    hasBeenTriggered = true;
    if (level && level->gameManager) {
        level->gameManager->PlaySound(SoundType::WaypointHit);
        level->gameManager->DoHapticForce(platform::HapticKind::MediumImpact);
    }
    auto& tweens = engine().system<platform::TweenScheduler>();
    if (mesh) {
        if (hitWaypointMaterial) mesh->sharedMaterial = hitWaypointMaterial;
        // The punch works on the mesh's transform and is over after 1 s, before the shrink begins
        // on the waypoint's own transform at 1.25 s.
        tweens.PunchScale(mesh->transform(), kHitPunch, kHitPunchSeconds, kHitPunchVibrato, kHitPunchElasticity)
            .SetUnscaled();
    }
    // The bob stops; the turning goes on.
    if (meshRotator) tweens.KillTweensOf(*meshRotator);
    tweens.DelayedCall(kShrinkDelay, [this] { ShrinkAway(); }).SetUnscaled().SetTarget(*this);
}

// The object is made inactive only after its scale has reached 0, so the shrink is seen to its
// end.
void WaypointController::ShrinkAway() {
    engine()
        .system<platform::TweenScheduler>()
        .Scale(transform(), 0.0f, kShrinkSeconds)
        .SetEase(platform::Ease::InQuad)
        .SetUnscaled()
        .OnComplete([this] { gameObject().SetActive(false); });
}

}  // namespace ballroute
