/*
 * Holds a part's place as one number, a yaw or an offset along its own right axis, and moves it by
 * that number. InitPart comes first, since it records the start position and the level the rest
 * works against. CheckRaycasts takes the direction of a move from the last TakePreMoveSnapShot and
 * backs the part off what its rays hit; ApplyLimits uses that same direction. ApplySnap tweens the
 * part to a step, and SnapComplete then tells the level.
 */
#include "level/movable_part_controller.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtx/norm.hpp>

#include "elements/ball_velocity_correct_controller.h"
#include "level/level_controller.h"
#include "level/movable_part_mesh_controller.h"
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
// A snap counts as standing on a step within this fraction of a step on either side.
constexpr float kOnStepFraction = 0.05f;
// Two directions coincide when their squared difference is below this (the engine's vector
// equality).
constexpr float kSameDirectionSquared = 1e-10f;
// A cycle is one interval of warning and one of the normal material, so 5 cycles of 0.05 s last
// 0.5 s, and the 3 of 0.02 s below last 0.12 s.
constexpr int kBlockingTurretFlashes = 5;
constexpr float kBlockingTurretFlashInterval = 0.05f;
constexpr int kDisabledTouchFlashes = 3;
constexpr float kDisabledTouchFlashInterval = 0.02f;

// Compass bearing of a horizontal direction, in the yaw convention (+Z is 0, +X is 90).
float Bearing(const glm::vec3& v) { return glm::degrees(std::atan2(v.x, v.z)); }

void SetRendererMaterial(const MovablePartMeshController& mesh, const std::shared_ptr<platform::Material>& mat) {
    if (auto* renderer = mesh.gameObject().GetComponent<platform::MeshRenderer>()) renderer->sharedMaterial = mat;
}

}  // namespace

float MovablePartController::GetPartPositionValue() const {
    const platform::Transform& t = transform();
    switch (movableType) {
        case MovableType::Rotate: return t.eulerAngles().y;
        case MovableType::Slide: return glm::dot(t.position() - initialPartPosition, t.right());
    }
    return 0.0f;
}

// Rebuilds the position from the start point, so any drift off the rail is dropped as well.
void MovablePartController::SetRailOffset(float value) {
    transform().SetPosition(initialPartPosition + value * transform().right());
}

void MovablePartController::SetYaw(float yaw) {
    glm::vec3 euler = transform().eulerAngles();
    euler.y = yaw;
    transform().SetEulerAngles(euler);
}

void MovablePartController::InitPart(LevelController& owner) {
    level = &owner;
    for (const auto& mesh : meshes) {
        if (!mesh) continue;
        mesh->InitMesh(*this);
        mesh->raycastOriginPadding = raycastOriginPadding;
    }
    // Must come before the start value is added below: a slide part's value is measured from here,
    // so its start condition comes out as 0.
    initialPartPosition = transform().position();
    if (finalCollider) finalCollider->SetActive(false);
    if (MovementDisabled)
        for (const auto& sprite : directionalSprites)
            if (sprite) sprite->SetActive(false);
    EnableVelocityCorrectors(false);
    if (ContainmentTriggersParent) ContainmentTriggersParent->SetActive(false);
    if (enableCompletionConditions && autoAddStartPositionAsCompletionCondition)
        completionConditions.push_back(GetPartPositionValue());
}

void MovablePartController::TakePreMoveSnapShot() {
    if (movableType == MovableType::Slide) snapShotPosition = transform().localPosition();
    else snapShotRotation = transform().eulerAngles().y;
    for (const auto& mesh : meshes)
        if (mesh) mesh->TakeRaycastPointSnapshot();
}

MovablePartController::MoveDirection MovablePartController::GetMoveDirection() {
    if (movableType == MovableType::Slide) return GetMoveDirectionForValues(movableType, 0.0f, 0.0f);
    return GetMoveDirectionForValues(movableType, snapShotRotation, transform().eulerAngles().y);
}

MovablePartController::MoveDirection MovablePartController::GetMoveDirectionForValues(MovableType type,
                                                                                      float currentValue,
                                                                                      float newValue) {
    if (type == MovableType::Slide) {
        const glm::vec3 moved = transform().localPosition() - snapShotPosition;
        // No movement counts as Left, and returning here keeps normalize from dividing by a zero
        // length. Below, Right needs an almost exact match with the right axis; anything askew is
        // Left.
        if (glm::length2(moved) == 0.0f) return MoveDirection::Left;
        const bool same = glm::length2(glm::normalize(moved) - transform().right()) < kSameDirectionSquared;
        return same ? MoveDirection::Right : MoveDirection::Left;
    }
    if (std::fabs(currentValue - newValue) < minRotationToCheckMoveDirection) return lastRotationDirection;
    platform::Transform* first = GetFirstRightRaycast();
    if (!first) return lastRotationDirection;
    const glm::vec3 pivot = transform().position();
    const glm::vec3 p = first->position();
    // q is where p stood before the turn; if the point has travelled the way its ray faces, the
    // part turns Right. Passing 0 needs no special case: from 350 to 10 the angle is 340, the same
    // rotation as -20.
    const glm::vec3 q = pivot + glm::angleAxis(glm::radians(currentValue - newValue), kUp) * (p - pivot);
    lastRotationDirection = glm::dot(first->forward(), p - q) >= 0.0f ? MoveDirection::Right : MoveDirection::Left;
    return lastRotationDirection;
}

bool MovablePartController::AllowsPositionValue(float value) const {
    if (!limitMovement) return true;
    if (movableType == MovableType::Rotate) {
        // Yaws strictly between the right limit and 360 less the left one are out; a left amount
        // of 0 leaves no yaw out at all.
        const float left = limitLeftMovementAmount > 0.0f ? 360.0f - limitLeftMovementAmount : 0.0f;
        // With 90 to the right and 45 to the left, yaw 100 is out and 320 is in; the limits
        // themselves, 90 and 315, are in.
        return !(limitRightMovementAmount < value && value < left);
    }
    return -limitLeftMovementAmount <= value && value <= limitRightMovementAmount;
}

// The yaw alone does not say which limit was crossed, so moveDirection, which CheckRaycasts sets,
// decides. With limits of 45 left and 90 right, yaw 300 on a Left move goes back to 315, and yaw
// 100 on a Right move to 90.
void MovablePartController::ApplyLimits() {
    if (!limitMovement) return;
    if (movableType == MovableType::Rotate) {
        if (AllowsPositionValue(transform().eulerAngles().y)) return;
        StopTweens();
        // Only a positive left amount forbids any yaw.
        SetYaw(moveDirection == MoveDirection::Left ? 360.0f - limitLeftMovementAmount : limitRightMovementAmount);
        return;
    }
    const float x = GetPartPositionValue();
    if (x > limitRightMovementAmount) SetRailOffset(limitRightMovementAmount);
    if (x < -limitLeftMovementAmount) SetRailOffset(-limitLeftMovementAmount);
}

// True only when a rotate part was turned back. A slide part is pushed back too but still yields
// false, so false does not mean that nothing was hit.
bool MovablePartController::CheckRaycasts() {
    moveDirection = GetMoveDirection();
    sweepResults_.clear();
    for (const auto& mesh : meshes)
        if (mesh) mesh->GetRaycasts(moveDirection, sweepResults_);
    if (sweepResults_.empty()) return false;

    std::size_t nearest = 0;
    for (std::size_t i = 1; i < sweepResults_.size(); ++i)
        if (sweepResults_[i].distanceToHit < sweepResults_[nearest].distanceToHit) nearest = i;
    RaycastResult& picked = sweepResults_[nearest];
    if (sweepResults_.size() >= 2) picked.shortestDistance = true;
    if (!picked.raycastTarget) return false;

    const glm::vec3 p = picked.raycastTarget->position();
    const glm::vec3 h = picked.hitPoint;
    if (movableType == MovableType::Rotate) {
        glm::vec3 towardsHit = h - p;
        towardsHit.y = 0.0f;
        // c lies beyond the hit by the padding, in the horizontal direction from p. A hit straight
        // above or below p has no such direction, so c stays at p and the turn is 0.
        const glm::vec3 c = glm::length2(towardsHit) > 0.0f
                                ? p + glm::normalize(towardsHit) * (glm::distance(p, h) + raycastOriginPadding)
                                : p;
        const glm::vec3 pivot = transform().position();
        float turn = Bearing(c - pivot) - Bearing(p - pivot);
        // Takes the short way round where bearings jump at 180: from 170 to -170 the difference is
        // -340, which becomes 20.
        turn = std::remainder(turn, 360.0f);
        // While dragged the part hangs under the drag pivot, which must turn with it.
        platform::Transform* dragPivot = nullptr;
        if (level && level->gameManager) dragPivot = level->gameManager->PartDragPivot();
        platform::Transform& turned =
            dragPivot && transform().parent() == dragPivot ? *dragPivot : transform();
        turned.RotateAround(pivot, kUp, turn);
        return true;
    }
    // Pushes the part towards the ray's origin by the distance from p to the hit plus the padding:
    // 0.3 with a padding of 0.02 moves it 0.32.
    const glm::vec3 back = picked.raycastOrigin.position - p;
    if (glm::length2(back) > 0.0f)
        transform().Translate(glm::normalize(back) * (glm::distance(h, p) + raycastOriginPadding),
                              platform::Space::World);
    return false;
}

// Tests the pose the part has right now, so ApplySnap first puts it at the candidate yaw.
// Overwrites the sweep results of CheckRaycasts.
bool MovablePartController::TestForSnapCollision(MoveDirection raycastDirection) {
    sweepResults_.clear();
    for (const auto& mesh : meshes)
        if (mesh) mesh->GetRaycasts(raycastDirection, sweepResults_);
    return !sweepResults_.empty();
}

// Steps are multiples of snapFrequency, which must not be 0, as fmod would give NaN. Blocked on
// the left, the part goes to the higher step; blocked on the right, to the lower; with both set,
// left wins.
void MovablePartController::ApplySnap(bool blockLeftMovement, bool blockRightMovement) {
    const float f = snapFrequency;
    auto& tweens = engine().system<platform::TweenScheduler>();
    const bool moveEndSound = !(level && level->gameManager && level->gameManager->GoButtonPressed());

    if (movableType == MovableType::Rotate) {
        const float y = transform().eulerAngles().y;
        // With f = 45 and yaw 100, b is 10, below is 90 and above is 135. Within 2.25 degrees of a
        // step the block flags are ignored, so a part at 91 tries 90 first.
        float b = std::fmod(y, f);
        if (b < 0.0f) b += f;
        const float below = y - b;
        const float above = below + f;
        const bool onStep = b < kOnStepFraction * f || b > (1.0f - kOnStepFraction) * f;
        float target;
        if (!onStep && blockLeftMovement) {
            target = above;
        } else if (!onStep && blockRightMovement) {
            target = below;
        } else {
            const float nearest = b > 0.5f * f ? above : below;
            const MoveDirection direction = GetMoveDirectionForValues(MovableType::Rotate, y, nearest);
            // A trial turn: the snapshot is taken at the current yaw before the part jumps to the
            // nearest step, and the yaw is then put back so that the tween starts from there. A
            // hit selects the step on the other side, which is not tested itself.
            TakePreMoveSnapShot();
            SetYaw(nearest);
            const bool hit = TestForSnapCollision(direction);
            SetYaw(y);
            target = hit ? (nearest == above ? below : above) : nearest;
        }
        if (moveEndSound && level && level->gameManager) level->gameManager->PlaySound(SoundType::PartMoveEnd);
        StopTweens();
        tweens.Rotate(transform(), {0.0f, target, 0.0f}, snapDuration)
            .SetEase(snapEase)
            .SetUnscaled()
            .OnComplete([this] { SnapComplete(); });
        return;
    }

    const float x = GetPartPositionValue();
    // d is how far x lies beyond the step nearer to 0, whatever its sign. With f = 1 and x = -1.3,
    // d is 0.3: blocked left gives -1, blocked right -2, and unblocked -1, as d is under half a
    // step.
    const float d = std::fabs(std::fmod(x, f));
    float t = x;
    if (x != 0.0f) {
        if (blockLeftMovement) t = x > 0.0f ? x - d + f : x + d;
        else if (blockRightMovement) t = x > 0.0f ? x - d : x + d - f;
        else if (x > 0.0f) t = x - d + (d > 0.5f * f ? f : 0.0f);
        else t = x + d - (d > 0.5f * f ? f : 0.0f);
    }
    if (moveEndSound && level && level->gameManager) level->gameManager->PlaySound(SoundType::PartMoveEnd);
    StopTweens();
    // At offset 0 the part stays put, but the tween is still made so that SnapComplete runs and
    // the level hears of the move.
    const glm::vec3 end = x != 0.0f ? initialPartPosition + t * transform().right() : transform().position();
    tweens.Move(transform(), end, snapDuration).SetEase(snapEase).SetUnscaled().OnComplete([this] {
        SnapComplete();
    });
}

void MovablePartController::SnapComplete() {
    if (!level) return;
    if (level->gameManager) level->gameManager->DoHaptic(platform::HapticKind::LightImpact);
    level->OnPartMovedByPlayer(*this);
}

bool MovablePartController::IsPartInCompletedPosition() const {
    if (!enableCompletionConditions) return false;
    const float value = GetPartPositionValue();
    // One matching value is enough; an empty list never matches.
    for (float condition : completionConditions)
        if (LevelController::IsApproximately(value, condition)) return true;
    return false;
}

void MovablePartController::StopTweens() { engine().system<platform::TweenScheduler>().KillTweensOf(transform()); }

std::shared_ptr<platform::Material> MovablePartController::WarningMaterial() const {
    return level && level->gameManager ? level->gameManager->TurretCollisionMaterial() : nullptr;
}

void MovablePartController::SetSkinMaterial(const std::shared_ptr<platform::Material>& mat) {
    // Kept as the default too, because a running flash reads it at each restore and so ends on the
    // new skin.
    defaultMaterial = mat;
    for (const auto& mesh : meshes)
        if (mesh) SetRendererMaterial(*mesh, mat);
}

void MovablePartController::OnPartBlockingTurret() { Flash(kBlockingTurretFlashes, kBlockingTurretFlashInterval); }

void MovablePartController::OnDisabledPartTouched() { Flash(kDisabledTouchFlashes, kDisabledTouchFlashInterval); }

void MovablePartController::Flash(int cycles, float interval) {
    if (meshes.empty() || !meshes.front()) return;
    auto setAll = [this](const std::shared_ptr<platform::Material>& mat) {
        for (const auto& mesh : meshes)
            if (mesh) SetRendererMaterial(*mesh, mat);
    };
    // A flash still running may be showing the warning: end it on the part's own material first,
    // or the new flash would take the warning for the material to restore.
    if (flash_.IsActive()) {
        flash_.Kill();
        setAll(defaultMaterial);
    }
    // The first mesh's material stands for all: the flash puts it back on every mesh, so a part's
    // meshes are expected to share one.
    if (auto* renderer = meshes.front()->gameObject().GetComponent<platform::MeshRenderer>())
        defaultMaterial = renderer->sharedMaterial;
    flash_ = engine().system<platform::TweenScheduler>().Sequence();
    const std::shared_ptr<platform::Material> warning = WarningMaterial();
    for (int i = 0; i < cycles; ++i) {
        flash_.AppendCallback([setAll, warning] { setAll(warning); });
        flash_.AppendInterval(interval);
        flash_.AppendCallback([this, setAll] { setAll(defaultMaterial); });
        flash_.AppendInterval(interval);
    }
    // The target is the part, not its transform, so StopTweens ends a movement without cutting a
    // flash short.
    flash_.SetTarget(*this);
}

platform::Transform* MovablePartController::GetFirstRightRaycast() const {
    for (const auto& mesh : meshes) {
        if (!mesh) continue;
        for (const auto& point : mesh->rightRaycastPoints)
            if (point) return point.get();
    }
    return nullptr;
}

void MovablePartController::EnableVelocityCorrectors(bool enabled) {
    for (const auto& corrector : velocityCorrectors)
        if (corrector) corrector->gameObject().SetActive(enabled);
}

// Swaps the mesh colliders for the final one and lists them for DisableFinalCollider to switch
// back on. A part without a final collider keeps its mesh colliders, and only its containment
// triggers come on.
void MovablePartController::EnableFinalCollider() {
    if (finalCollider) {
        finalCollider->SetActive(true);
        for (const auto& mesh : meshes) {
            if (!mesh || !mesh->thisCollider) continue;
            mesh->thisCollider->SetEnabled(false);
            disabledColliders.emplace_back(mesh->thisCollider);
        }
    }
    if (ContainmentTriggersParent) ContainmentTriggersParent->SetActive(true);
}

void MovablePartController::DisableFinalCollider() {
    if (finalCollider) finalCollider->SetActive(false);
    for (const auto& collider : disabledColliders)
        if (collider) collider->SetEnabled(true);
    disabledColliders.clear();
    if (ContainmentTriggersParent) ContainmentTriggersParent->SetActive(false);
}

// Adds nothing to disabledColliders, so a later DisableFinalCollider brings back only the
// colliders that EnableFinalCollider had listed.
void MovablePartController::DisableAllColliders() {
    if (ContainmentTriggersParent) ContainmentTriggersParent->SetActive(false);
    if (finalCollider) finalCollider->SetActive(false);
    for (const auto& mesh : meshes)
        if (mesh && mesh->thisCollider) mesh->thisCollider->SetEnabled(false);
}

}  // namespace ballroute
